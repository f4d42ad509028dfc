#include "viewer/viewer_forms.h"

#include "viewer/viewer_history.h"

namespace {
ViewerForms *g_forms = nullptr;
}

void SetViewerForms(ViewerForms *forms)
{
    // Steps name nodes of the windows' tree: other windows, another tree, a history of their own.
    if (forms != g_forms)
        History().Reset();
    g_forms = forms;
}

ViewerForms *CurrentViewerForms()
{
    return g_forms;
}
