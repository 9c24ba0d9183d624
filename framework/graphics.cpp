/*
 * Copies drawing settings field by field; a new one needs a line here, or a resized canvas loses
 * it.
 */
#include "graphics.h"

void Graphics::setStateFrom(const Graphics &other)
{
    m_foreColor = other.m_foreColor;
    m_penWidth = other.m_penWidth;
    m_penHeight = other.m_penHeight;
    m_family = other.m_family;
    m_textSize = other.m_textSize;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
}
