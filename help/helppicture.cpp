/*
 * Looks a picture up by name in one cache, built at the first call and shared by all HelpPicture
 * objects.
 */
#include "helppicture.h"

#include "picturecache.h"
#include "specialfolder.h"

#include <QString>

namespace {

PictureCache &resourcePictures()
{
    static PictureCache cache(&SpecialFolder::Resources);
    return cache;
}

} // namespace

std::shared_ptr<Picture> HelpPicture::operator()() const
{
    return resourcePictures().picture(QString::fromLatin1(m_name));
}
