/*
 * Keeps one process-wide list of toolkit assertions, which TakeToolkitAsserts hands over and
 * empties, and registers the dialog resources once, caching the first result.
 */
#include "gui-session.h"

#include "support/resource-loader.h"

namespace {
std::vector<std::string>& Asserts()
{
    static std::vector<std::string> asserts;
    return asserts;
}
}  // namespace

void RecordToolkitAssert(const std::string& text)
{
    Asserts().push_back(text);
}

std::vector<std::string> TakeToolkitAsserts()
{
    std::vector<std::string> out;
    out.swap(Asserts());
    return out;
}

bool EnsureDialogResources()
{
    static const bool ok = RegisterDialogResources();
    return ok;
}
