#pragma once

#include "window.h"

#include <functional>

class ModelTable;

// What the model window knows of its plot window: a framework window that can be loaded from
// the model window (loadModelData), placed (Top, Left, Height, Width) and shown (Show). The plot
// library derives its PlotWindow from this class and registers a factory at start-up, so that
// the model window creates plot windows without depending on the plot library.
class PlotWindowBase : public Window
{
    Q_OBJECT

public:
    using Factory = std::function<PlotWindowBase *()>;

    // The factory that creates a new plot window (built and open, as its constructor leaves
    // it); app/main registers it once.
    static void setFactory(Factory factory);
    // A new plot window, or none while no factory is registered.
    static PlotWindowBase *create();

    // Reloads the plot from the model window mt and redraws it; keeps mt as the plot's model
    // window. Always true.
    virtual bool loadModelData(ModelTable &mt) = 0;
};
