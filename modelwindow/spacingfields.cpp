#include "spacingfields.h"

#include "celltext.h"
#include "textfield.h"

#include "computable.h"
#include "numbertext.h"

#include <algorithm>
#include <cmath>

namespace {

double valueOf(const TextField &field)
{
    return Val(field.Text().toStdString());
}

} // namespace

SpacingFields::SpacingFields(TextField &numSpacings, TextField &firstSpacing, TextField &perDecade,
                             engine::SoundingState &state)
    : m_numSpacings(numSpacings), m_firstSpacing(firstSpacing), m_perDecade(perDecade), m_state(state)
{
}

SpacingFields::Edit SpacingFields::takeNumSpacings()
{
    const double v = valueOf(m_numSpacings);
    if (v < 1) {
        showNumSpacings();
        return Edit::Refused;
    }
    const std::int32_t oldCount = m_state.numSpacings();
    engine::SurveyGeometry geometry = m_state.geometry();
    geometry.numSpacings = toInt32(std::min(double(engine::SoundingState::soundingPoints), v));
    m_state.observations.resize(geometry.numSpacings);
    for (int i = oldCount + 1; i <= geometry.numSpacings; ++i)
        m_state.observations(i) = engine::a_sounding{};
    engine::setGeometry(m_state, geometry);
    return Edit::Taken;
}

SpacingFields::Edit SpacingFields::takeFirstSpacing()
{
    const double v = valueOf(m_firstSpacing) * m_state.distanceUnit;
    if (v > 0 && !engine::computableFirstSpacing(v, m_state.spacing()))
        return Edit::Refused;
    engine::SurveyGeometry geometry = m_state.geometry();
    geometry.firstSpacing = v;
    engine::setGeometry(m_state, geometry);
    return Edit::Taken;
}

SpacingFields::Edit SpacingFields::takeSpacingsPerDecade()
{
    const double v = valueOf(m_perDecade);
    if (v <= 0)
        return Edit::Ignored;
    engine::SurveyGeometry geometry = m_state.geometry();
    geometry.spacing = std::log(10.0) / std::floor(v);
    engine::setGeometry(m_state, geometry);
    return Edit::Taken;
}

void SpacingFields::showNumSpacings()
{
    m_numSpacings.setText(cellText(Str(m_state.numSpacings())));
}

void SpacingFields::showFirstSpacing()
{
    m_firstSpacing.setText(cellText(Str(m_state.firstSpacing() / m_state.distanceUnit)));
}

void SpacingFields::showFirstSpacingRounded()
{
    m_firstSpacing.setText(cellText(m_state.firstSpacing() / m_state.distanceUnit, m_state.significantDigits));
}
