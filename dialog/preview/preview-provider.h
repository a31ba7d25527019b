// What every preview provider does around its composition: the kind's cache
// for the process, and the order key, Find, Fetch on a hit, compose and
// Insert on a miss.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include "preview-cache.h"
#include "preview-pictures.h"
#include "record.h"

// The one cache of a kind (each kind has a key type of its own). Emptied when
// the picture loader changes: what was composed from the old pictures is
// stale.
template <typename Cache>
Cache& PreviewCacheOf()
{
    static Cache cache;
    static unsigned generation = PreviewPictureGeneration();
    if (generation != PreviewPictureGeneration()) {
        cache.Clear();
        generation = PreviewPictureGeneration();
    }
    return cache;
}

template <typename Key, typename Compose>
wxImage ProvidePreview(const PDCoreData& record, Compose compose)
{
    PreviewImageCache<Key>& cache = PreviewCacheOf<PreviewImageCache<Key>>();
    const Key key(record);
    const int index = cache.Find(key);
    if (index >= 0)
        return cache.Fetch(index);
    return cache.Insert(compose(key), key);
}

template <typename Key, typename Compose>
wxImage ProvideFittedPreview(const PDCoreData& record, const wxSize& wanted, Compose compose)
{
    FittedPreviewImageCache<Key>& cache = PreviewCacheOf<FittedPreviewImageCache<Key>>();
    const Key key(record);
    const int index = cache.Find(key);
    if (index >= 0)
        return cache.Fetch(index, wanted);
    return cache.Insert(compose(key), key, wanted);
}
