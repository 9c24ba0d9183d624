#pragma once

#include "soundingstate.h"

class TextField;

// The three spacing fields as the view of the survey geometry: the number of spacings, the
// first spacing in the display unit and the spacings per decade. A value typed into a field
// becomes the state's geometry (engine::setGeometry, which derives the spacings) when the
// window leaves or changes it; the window then rebuilds what shows them.
class SpacingFields
{
public:
    SpacingFields(TextField &numSpacings, TextField &firstSpacing, TextField &perDecade,
                  engine::SoundingState &state);

    // What a typed value did.
    enum class Edit {
        Refused, // the field shows the value in effect again
        Ignored, // nothing changed
        Taken,   // the state holds the value
    };

    // The number of spacings, 1 to 19: a count below 1 would leave no spacing at all and is
    // refused; a larger one counts as 19. Points that come in have no value.
    Edit takeNumSpacings();
    // The first spacing: one of 0 or less is let through (the engine computes with it); one so
    // large or so small that the spacings leave the numbers is refused.
    Edit takeFirstSpacing();
    // Spacings per decade: a value above 0 sets the step between the spacings.
    Edit takeSpacingsPerDecade();

    void showNumSpacings();
    // The first spacing in the display unit, in the default number text.
    void showFirstSpacing();
    // The same with the significant digits: a display setting, firstSpacing keeps its value.
    void showFirstSpacingRounded();

private:
    TextField &m_numSpacings;
    TextField &m_firstSpacing;
    TextField &m_perDecade;
    engine::SoundingState &m_state;
};
