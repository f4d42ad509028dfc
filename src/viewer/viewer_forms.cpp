#include "viewer/viewer_forms.h"

namespace {
ViewerForms *g_forms = nullptr;
}

void SetViewerForms(ViewerForms *forms)
{
    g_forms = forms;
}

ViewerForms *CurrentViewerForms()
{
    return g_forms;
}
