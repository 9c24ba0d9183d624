#pragma once

// Where Sefrin's windows open: over the main window and wholly on the screen, title bar and
// borders included. A window that has never been shown has no frame yet; the frame of a
// window that has been shown stands in for it, the window system drawing every window alike.

class QWidget;

namespace sefrin {

// Moves window so that it stands centred over over, wholly on the screen of over.
void placeCentredOver(QWidget &window, const QWidget &over);
// Moves window, and makes it smaller where it must, so that it lies wholly on its screen;
// framed lends its frame to a window that has none yet.
void keepOnScreen(QWidget &window, const QWidget &framed);

} // namespace sefrin
