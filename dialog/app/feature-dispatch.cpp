/*
 * Holds the callbacks and registry entries through which feature changes and language changes
 * reach windows, and checks before each call that the target still exists: a callback or item is
 * usable only while its window is not being deleted. Copies of a FeatureCallback clone the data,
 * so each copy owns its own. GetPageGeometryFields gathers the fields whose change redraws the
 * previews.
 */
#include "feature-dispatch.h"

#include <wx/window.h>

FeatureCallback::FeatureCallback(const FeatureCallback& other)
    : sink_(other.sink_),
      function_(other.function_),
      member_(other.member_),
      data_(other.data_ ? other.data_->Clone() : nullptr)
{
}

FeatureCallback& FeatureCallback::operator=(const FeatureCallback& other)
{
    // Assigning a callback to itself returns at once, without cloning its own data.
    if (this != &other) {
        sink_ = other.sink_;
        function_ = other.function_;
        member_ = other.member_;
        data_.reset(other.data_ ? other.data_->Clone() : nullptr);
    }
    return *this;
}

bool FeatureCallback::IsUsable() const
{
    return sink_ != nullptr && (function_ != nullptr || member_ != nullptr) && !sink_->IsBeingDeleted();
}

void FeatureCallback::Invoke(unsigned code, unsigned argument) const
{
    if (!IsUsable())
        return;
    if (function_ != nullptr)
        function_(sink_, data_.get(), code, argument);
    if (member_ != nullptr)
        (sink_->*member_)(data_.get(), code, argument);
}

bool LocalizedTextCallback::IsUsable() const
{
    // A plain function alone is enough, even with no sink; a member function needs a live sink.
    return function != nullptr || (sink != nullptr && member != nullptr && !sink->IsBeingDeleted());
}

void LocalizedTextCallback::Invoke(const wxString& text) const
{
    // Unlike FeatureCallback, a set function takes the place of the member function, which is then
    // not called.
    if (function != nullptr)
        function(text, data.get());
    else if (sink != nullptr && member != nullptr && !sink->IsBeingDeleted())
        (sink->*member)(text, data.get());
}

bool LocalizedItem::IsUsable() const
{
    const auto live = [](const wxWindow* w) { return w != nullptr && !w->IsBeingDeleted(); };
    switch (kind) {
    case TextCallback:
        return callback.IsUsable();
    case ListColumn:
        // An index of -1 names no column, so such an entry is never used.
        return index != -1 && live(window);
    case WindowLabel:
    case ListNewRowText:
        return live(window);
    default:
        return false;
    }
}

void GetPageGeometryFields(const PDCoreData& record, FeatureFieldList& fields)
{
    // Appends these 14 fields after whatever fields already holds, without clearing it; a caller
    // that wants only these passes an empty list.
    for (const CDTrait* field :
         {PDFieldId(record.PageSize), PDFieldId(record.CustomPageSizeWidth), PDFieldId(record.CustomPageSizeHeight),
          PDFieldId(record.PageSizeName), PDFieldId(record.PageSizeType), PDFieldId(record.TargetPaperSize),
          PDFieldId(record.CustomTargetPaperSizeWidth), PDFieldId(record.CustomTargetPaperSizeHeight),
          PDFieldId(record.TargetPaperSizeName), PDFieldId(record.TargetPaperSizeType), PDFieldId(record.Layout),
          PDFieldId(record.NUpCount), PDFieldId(record.Orientation), PDFieldId(record.Binding)})
        fields.push_back(field);
}
