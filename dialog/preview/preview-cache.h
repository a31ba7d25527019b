// The caches of the preview pictures, their state keys and field lists.
//
// A preview provider builds the state key of its kind from the record, looks
// it up with Find and returns Fetch on a hit; on a miss it composes the
// picture and returns Insert. A cache holds at most 20 entries, oldest first;
// the 21st insertion evicts the oldest. Fetch swaps the hit with the newest
// entry (it does not move the others), so the former newest becomes the hit's
// old place. Insert does not look for an equal key: the calling order keeps
// keys unique. Main thread only; nothing is locked.
//
// A fitted cache (print preview, image shift, print position) keeps the
// composed master of every entry and up to 20 copies of it fitted to the
// window sizes asked for. The fitted copies of one cache together stay within
// a byte bound: the oldest copies of the oldest entries go first (never the
// copy just handed out); a dropped size is fitted again when asked for.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>
#include <cstring>
#include <deque>
#include <list>

#include "image-operations.h"
#include "record.h"

// The fields a preview depends on, as the feature-change dispatch knows them:
// addresses of fields of the application's record.
using PreviewFieldList = std::list<const CDTrait*>;

// The state keys: copies of the listed fields of a record, as stored. A key
// made without a record takes the fields of the default record. Equal when
// every field is equal, except ShiftingPreviewKey (below).
#pragma pack(push, 1)
#define PREVIEW_KEY_BEGIN(key, builder)                   \
    struct key {                                          \
        key();                                            \
        explicit key(const PDCoreData& record);           \
        bool operator==(const key& other) const;          \
        bool operator!=(const key& other) const { return !(*this == other); }
#define PREVIEW_KEY_FIELD(field) decltype(PDCoreData::field) field;
#define PREVIEW_KEY_END() \
    }                     \
    ;
#include "preview-keys.def"
#undef PREVIEW_KEY_BEGIN
#undef PREVIEW_KEY_FIELD
#undef PREVIEW_KEY_END
#pragma pack(pop)

// The field-list builders: append the addresses of the key's fields of the
// record, in the key's order. They never clear the list.
#define PREVIEW_KEY_BEGIN(key, builder) void builder(const PDCoreData& record, PreviewFieldList& fields);
#define PREVIEW_KEY_FIELD(field)
#define PREVIEW_KEY_END()
#include "preview-keys.def"
#undef PREVIEW_KEY_BEGIN
#undef PREVIEW_KEY_FIELD
#undef PREVIEW_KEY_END

// Entries a cache keeps, and fitted copies an entry keeps.
constexpr size_t kPreviewCacheEntries = 20;
constexpr size_t kPreviewFittedCopies = 20;
// Bytes (colour and alpha) the fitted copies of one fitted cache may hold.
// Three fitted kinds with 20 masters each and the five plain kinds stay
// within 64 MB together.
constexpr size_t kPreviewFittedBytes = 12u << 20;

// Bytes of a picture's pixel data: 3 a pixel, 4 with alpha.
size_t PictureBytes(const wxImage& picture);

// The picture an entry holds for a composition that gave no valid picture:
// 1 x 1, transparent white.
wxImage TransparentPixel();

template <typename Key>
class PreviewImageCache {
public:
    // Index of the newest entry with that key, or -1.
    int Find(const Key& key) const
    {
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i].key == key)
                return static_cast<int>(i);
        return -1;
    }

    // The picture of entry index, which becomes the newest; the null picture
    // and no change for an index outside the cache.
    wxImage Fetch(int index)
    {
        if (index < 0 || static_cast<size_t>(index) >= entries_.size())
            return wxImage();
        if (static_cast<size_t>(index) != entries_.size() - 1)
            std::swap(entries_[static_cast<size_t>(index)], entries_.back());
        return entries_.back().picture;
    }

    // Stores {picture, key} as the newest entry (the transparent pixel for an
    // invalid picture) and returns its picture.
    wxImage Insert(const wxImage& picture, const Key& key)
    {
        entries_.push_back(Entry{IsValidPicture(picture) ? picture : TransparentPixel(), key});
        if (entries_.size() > kPreviewCacheEntries)
            entries_.pop_front();
        return entries_.back().picture;
    }

    size_t Size() const { return entries_.size(); }
    const Key& KeyAt(size_t index) const { return entries_.at(index).key; }
    void Clear() { entries_.clear(); }
    // Bytes of the pictures held.
    size_t Bytes() const
    {
        size_t bytes = 0;
        for (const Entry& entry : entries_)
            bytes += PictureBytes(entry.picture);
        return bytes;
    }

private:
    struct Entry {
        wxImage picture;
        Key key;
    };
    std::deque<Entry> entries_;
};

template <typename Key>
class FittedPreviewImageCache {
public:
    explicit FittedPreviewImageCache(size_t fittedBytesLimit = kPreviewFittedBytes) : limit_(fittedBytesLimit) {}

    int Find(const Key& key) const
    {
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i].key == key)
                return static_cast<int>(i);
        return -1;
    }

    // The master of entry index fitted to wanted; the entry becomes the
    // newest. A copy of the same fitted size is reused. The null picture for
    // an index outside the cache or a wanted size below 2 pixels.
    wxImage Fetch(int index, const wxSize& wanted)
    {
        if (index < 0 || static_cast<size_t>(index) >= entries_.size())
            return wxImage();
        if (static_cast<size_t>(index) != entries_.size() - 1)
            std::swap(entries_[static_cast<size_t>(index)], entries_.back());
        Entry& entry = entries_.back();
        const wxSize target = FitSize(entry.master, wanted);
        for (const wxImage& copy : entry.fitted)
            if (copy.GetSize() == target)
                return copy;
        return AddFittedCopy(entry, wanted);
    }

    // Stores the master (the transparent pixel for an invalid picture) with
    // its first copy fitted to wanted, and returns that copy.
    wxImage Insert(const wxImage& picture, const Key& key, const wxSize& wanted)
    {
        entries_.push_back(Entry{IsValidPicture(picture) ? picture : TransparentPixel(), key, {}});
        AddFittedCopy(entries_.back(), wanted);
        if (entries_.size() > kPreviewCacheEntries) {
            ForgetCopies(entries_.front(), entries_.front().fitted.size());
            entries_.pop_front();
        }
        const auto& fitted = entries_.back().fitted;
        return fitted.empty() ? wxImage() : fitted.back();
    }

    size_t Size() const { return entries_.size(); }
    const Key& KeyAt(size_t index) const { return entries_.at(index).key; }
    size_t FittedCount(size_t index) const { return entries_.at(index).fitted.size(); }
    // Bytes of the fitted copies that are not the master itself.
    size_t FittedBytes() const { return bytes_; }
    // Bytes of the masters and of their fitted copies.
    size_t Bytes() const
    {
        size_t bytes = bytes_;
        for (const Entry& entry : entries_)
            bytes += PictureBytes(entry.master);
        return bytes;
    }
    void Clear()
    {
        entries_.clear();
        bytes_ = 0;
    }

private:
    struct Entry {
        wxImage master;
        Key key;
        std::deque<wxImage> fitted;   // oldest first
    };

    size_t CopyBytes(const Entry& entry, const wxImage& copy) const
    {
        return copy.IsSameAs(entry.master) ? 0 : PictureBytes(copy);
    }

    void ForgetCopies(Entry& entry, size_t count)
    {
        for (; count > 0 && !entry.fitted.empty(); --count) {
            bytes_ -= CopyBytes(entry, entry.fitted.front());
            entry.fitted.pop_front();
        }
    }

    // Fits the master of entry (the newest entry) to wanted and keeps the
    // copy; returns it, or the null picture when the size is empty.
    wxImage AddFittedCopy(Entry& entry, const wxSize& wanted)
    {
        wxImage copy;
        FitImage(entry.master, wanted, copy);
        if (!copy.IsOk())
            return copy;
        entry.fitted.push_back(copy);
        bytes_ += CopyBytes(entry, copy);
        if (entry.fitted.size() > kPreviewFittedCopies)
            ForgetCopies(entry, 1);
        KeepWithinLimit(entry);
        return copy;
    }

    // Drops the oldest copies, oldest entries first, until the copies fit the
    // limit; the newest copy of keep stays.
    void KeepWithinLimit(Entry& keep)
    {
        for (Entry& entry : entries_) {
            if (bytes_ <= limit_)
                return;
            const size_t least = &entry == &keep ? 1 : 0;
            while (bytes_ > limit_ && entry.fitted.size() > least)
                ForgetCopies(entry, 1);
        }
    }

    std::deque<Entry> entries_;
    size_t limit_;
    size_t bytes_ = 0;
};
