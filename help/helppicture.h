#pragma once

#include <memory>

class Picture;

// One of the help viewer's pictures, asked for by calling it (HelpPictures::navback()). It is
// read from the program's resources folder, from the PNG file of its name, the first time it
// can be, and then shared by every help window for the rest of the run; a picture that cannot
// be read is none, and is tried again at the next call.
class HelpPicture
{
public:
    constexpr explicit HelpPicture(const char *name) : m_name(name) {}

    std::shared_ptr<Picture> operator()() const;
    const char *name() const { return m_name; }

private:
    const char *m_name;
};

// The pictures, by what shows them. A "cr" picture is a button's look while it can act; a
// mask is black where its picture shows.
namespace HelpPictures {

// The navigation bar.
inline constexpr HelpPicture navback{"navback"}, navbackcr{"navbackcr"}, navbackmask{"navbackmask"};
inline constexpr HelpPicture navnext{"navnext"}, navnextcr{"navnextcr"}, navnextmask{"navnextmask"};
inline constexpr HelpPicture navhistory{"navhistory"}, navhistorycr{"navhistorycr"},
    navhistorymask{"navhistorymask"};
inline constexpr HelpPicture navhome{"navhome"}, navhomemask{"navhomemask"};
inline constexpr HelpPicture navprint{"navprint"}, navprintmask{"navprintmask"};
// The side pane's tabs; the contents tab shows the closed-chapter icon.
inline constexpr HelpPicture navindex{"navindex"}, navindexmask{"navindexmask"};
inline constexpr HelpPicture navsearch{"navsearch"}, navsearchmask{"navsearchmask"};
inline constexpr HelpPicture contentsmask{"contentsmask"};
// The list tool buttons below the side pane.
inline constexpr HelpPicture navtssmall{"navtssmall"}, navtslarge{"navtslarge"};
inline constexpr HelpPicture navlstup{"navlstup"}, navlstdown{"navlstdown"};
inline constexpr HelpPicture navlstcoll{"navlstcoll"}, navlstexp{"navlstexp"};
// The search pane's Find button and the grip of the side pane's divider.
inline constexpr HelpPicture navfind{"navfind"}, grabber{"grabber"};
// The contents tree: a closed chapter, an open chapter, a page.
inline constexpr HelpPicture bookblue{"bookblue"}, bookblueopen{"bookblueopen"}, docwhite{"docwhite"};

} // namespace HelpPictures
