#include "unitswitch.h"

#include "label.h"
#include "listbox.h"
#include "menuitem.h"
#include "modeltable.h"
#include "textfield.h"

const UnitSwitch::Unit UnitSwitch::metres{1, "Thickness (m)", "First spacing (m)", false};
const UnitSwitch::Unit UnitSwitch::kilometres{1000, "Thickness (km)", "First Spacing (km)", true};

bool UnitSwitch::changeTo(ModelTable &window, const Unit &unit)
{
    engine::SoundingState &state = window.state;
    if (state.distanceUnit == unit.distanceUnit)
        return true;
    state.distanceUnit = unit.distanceUnit;
    window.ListBox1()->setHeading(1, QString::fromLatin1(unit.thicknessHeading));
    window.Unitsmetersm()->setChecked(!unit.kilometres);
    window.Unitskilometers()->setChecked(unit.kilometres);
    window.updateLayers();
    window.StaticText2()->setText(QString::fromLatin1(unit.firstSpacingLabel));
    // The field shows the rounded value; with loading set its handler leaves firstSpacing as
    // it is, so switching the unit never changes the survey.
    const bool wasLoading = window.loading;
    window.loading = true;
    window.EditFirstSpacing()->setText(window.formattedString(state.firstSpacing / state.distanceUnit));
    window.loading = wasLoading;
    window.updateTimes();
    return true;
}
