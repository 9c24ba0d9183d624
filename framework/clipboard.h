#pragma once

#include <QString>

#include <memory>

class Picture;

// The desktop clipboard, through the services.
class Clipboard
{
public:
    QString Text() const;
    void setText(const QString &text);
    bool TextAvailable() const;
    // The picture on the clipboard, or none.
    std::unique_ptr<Picture> picture() const;
    void setPicture(const Picture &picture);
};
