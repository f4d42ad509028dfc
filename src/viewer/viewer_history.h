#pragma once
// What the reader has seen, step by step, for Back and Forward: the viewer's own history of
// states, not the browser engine's, so that every step puts the tree, the buttons and the status
// bar back as they were along with the document.

#include "core/support_unit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Visit {
    enum class Kind : std::uint8_t { TitlePage, Topic, File };
    Kind kind = Kind::TitlePage;
    ContentNode *node = nullptr;   // Topic: the topic shown
    DocKind mode = mode_titlePage; // Topic: mode_description or mode_image
    std::int32_t rank = 0;
    bool video = false; // Topic: rank counts the videos, mode keeps the page kind
    std::string file;   // File: the path or address shown

    bool operator==(const Visit &) const = default;
};

class ViewerHistory {
  public:
    // Steps kept; the oldest go first beyond that.
    static constexpr std::size_t Limit = 500;

    ViewerHistory();
    // Back to a single step: the title page, as at start-up.
    void Reset();
    // A new step after the current one; the steps ahead of it are dropped, as in every browser.
    // The same state as the current step adds nothing.
    void Record(const Visit &visit);

    bool CanGoBack() const { return m_current > 0; }
    bool CanGoForward() const { return m_current + 1 < m_steps.size(); }
    // Moves one step and returns it; the caller restores it. Null when there is none.
    const Visit *Back();
    const Visit *Forward();

    const Visit &Current() const { return m_steps[m_current]; }
    std::size_t Size() const { return m_steps.size(); }

  private:
    std::vector<Visit> m_steps;
    std::size_t m_current = 0;
};

// The history of the windows that are open; reset whenever they change (SetViewerForms).
ViewerHistory &History();
