/*
 * A vector of visits and an index to the current one; it starts with one step and never empties,
 * so the index stays valid.
 */
#include "viewer/viewer_history.h"

ViewerHistory::ViewerHistory()
{
    Reset();
}

void ViewerHistory::Reset()
{
    m_steps.assign(1, Visit{});
    m_current = 0;
}

void ViewerHistory::Record(const Visit &visit)
{
    if (visit == m_steps[m_current]) {
        m_steps[m_current].position = visit.position;
        return;
    }
    // With steps A, B, C and the reader back at B, recording D leaves A, B, D.
    m_steps.resize(m_current + 1);
    m_steps.push_back(visit);
    if (m_steps.size() > Limit)
        m_steps.erase(m_steps.begin());
    m_current = m_steps.size() - 1;
}

const Visit *ViewerHistory::Back()
{
    if (!CanGoBack())
        return nullptr;
    // The pointer goes into the vector, so it holds only until the next Record or Reset.
    return &m_steps[--m_current];
}

const Visit *ViewerHistory::Forward()
{
    if (!CanGoForward())
        return nullptr;
    return &m_steps[++m_current];
}

ViewerHistory &History()
{
    static ViewerHistory history;
    return history;
}
