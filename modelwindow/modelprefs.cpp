/*
 * Carries settings between the model window and the preferences file. read applies the stored
 * lines in turn, so a later line overrides an earlier one, and apply touches only what its line
 * holds. settings gathers the present values into one record for its caller. Rectangles are
 * ordered top, left, height, width throughout, and stored ones are fitted to the window limits
 * before use.
 */
#include "modelprefs.h"

#include "modeltable.h"
#include "specialfolder.h"
#include "utilities.h"

#include "engine/utilities.h"
#include "label.h"

namespace {

using Bounds = PrefsFile::Bounds;

Bounds boundsOf(const Window &window)
{
    return {window.Top(), window.Left(), window.Height(), window.Width()};
}

// The smallest content size the user can give the window.
QSize minimumContentSize(const Window &window)
{
    // The widget's height includes the menu bar and the window's does not: 620 against 600 gives
    // 20, so a minimum widget height of 400 leaves 380 for the content.
    const int menuBarHeight = window.widget()->height() - window.Height();
    return {window.widget()->minimumWidth(), window.widget()->minimumHeight() - menuBarHeight};
}

} // namespace

ModelPrefs::ModelPrefs(ModelTable &mt)
    : m_mt(mt)
{
}

void ModelPrefs::read()
{
    // When read() gives nothing, the values already in place stay.
    if (const auto lines = PrefsFile(SpecialFolder::Preferences()).read())
        for (const PrefsFile::Stored &line : *lines)
            apply(line);
}

PrefsFile::Settings ModelPrefs::settings() const
{
    PrefsFile::Settings s;
    s.significantDigits = Utilities::significantDigits;
    s.rmsCutoff = m_mt.state.rmsCutoff;
    s.iterations = m_mt.state.iterations;
    s.showEM31 = m_mt.EM31text()->Visible();
    s.coilSeparation = m_mt.state.EM31CoilSep;
    s.arrayType = m_mt.state.whichArray;
    s.distanceUnit = m_mt.state.distanceUnit;
    s.modelWindow = boundsOf(m_mt);
    // Without a plot window its remembered limits are passed on, so that its place is not lost.
    // They start at index 1, and value() gives 0 for an entry that is not there.
    if (m_mt.myPlotWindow)
        s.plotWindow = boundsOf(*m_mt.myPlotWindow);
    else
        s.plotWindow = {m_mt.plotWinLimits.value(1), m_mt.plotWinLimits.value(2),
                        m_mt.plotWinLimits.value(3), m_mt.plotWinLimits.value(4)};
    return s;
}

void ModelPrefs::apply(const PrefsFile::Stored &stored)
{
    if (stored.significantDigits)
        Utilities::significantDigits = *stored.significantDigits;
    if (stored.rmsCutoff)
        m_mt.state.rmsCutoff = *stored.rmsCutoff;
    if (stored.iterations)
        m_mt.state.iterations = *stored.iterations;
    if (stored.coilSeparation)
        m_mt.state.EM31CoilSep = *stored.coilSeparation;
    if (stored.showEM31)
        m_mt.showEM31(*stored.showEM31);
    if (stored.schlumberger) {
        if (*stored.schlumberger)
            m_mt.changeToSchlumberger();
        else if (m_mt.state.whichArray == 1)
            m_mt.changeToWenner(); // an earlier line switched: the window shows the array in use
        else
            m_mt.state.whichArray = 0;
    }
    if (stored.kilometres)
        m_mt.changeTokm();
    if (stored.modelWindow) {
        const Bounds b = fitted(*stored.modelWindow);
        m_mt.setTop(b[0]);
        m_mt.setLeft(b[1]);
        m_mt.setHeight(b[2]);
        m_mt.setWidth(b[3]);
    }
    if (stored.plotWindow) {
        const Bounds b = fitted(*stored.plotWindow);
        // The leading 0 fills index 0, so that the limits stand at 1 to 4, where settings looks
        // for them.
        m_mt.plotWinLimits = {0, b[0], b[1], b[2], b[3]};
    }
}

// Both rectangles are fitted with the model window's minimum size: the plot window does not
// exist yet when the file is read.
Bounds ModelPrefs::fitted(const Bounds &b) const
{
    const QSize minimum = minimumContentSize(m_mt);
    // The minimum height goes before the minimum width, in the same order as the rectangle. The
    // fitted values are taken from index 1 on, and element 0 is left out.
    const QList<int> f = Utilities::checkWindowLimits(b[0], b[1], b[2], b[3], minimum.height(), minimum.width());
    return {f[1], f[2], f[3], f[4]};
}
