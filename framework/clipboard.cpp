/*
 * Passes text and pictures between callers and the desktop clipboard through services(), keeping
 * nothing itself.
 */
#include "clipboard.h"

#include "picture.h"
#include "services.h"

QString Clipboard::Text() const
{
    return services().clipboardText();
}

void Clipboard::setText(const QString &text)
{
    services().setClipboardText(text);
}

bool Clipboard::TextAvailable() const
{
    // Empty text counts as no text.
    return !Text().isEmpty();
}

std::unique_ptr<Picture> Clipboard::picture() const
{
    const QImage image = services().clipboardPicture();
    // A null image means no picture, so callers must check the pointer.
    return image.isNull() ? nullptr : std::make_unique<Picture>(image);
}

void Clipboard::setPicture(const Picture &picture)
{
    services().setClipboardPicture(picture.image());
}
