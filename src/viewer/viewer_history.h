#pragma once
// What the reader has seen, step by step, for Back and Forward: the viewer's own history of
// states, not the browser engine's, so that every step puts the tree, the buttons and the status
// bar back as they were along with the document.

#include "core/support_unit.h"
#include "viewer/place.h"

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
    bool video = false;    // Topic: rank counts the videos, mode keeps the page kind
    std::string file;      // File: the path or address shown
    PagePosition position; // where in the page the reader was; no part of what the step is

    // The same document, wherever in it.
    bool operator==(const Visit &other) const
    {
        return kind == other.kind && node == other.node && mode == other.mode &&
               rank == other.rank && video == other.video && file == other.file;
    }
};

class ViewerHistory {
  public:
    // Steps kept; the oldest go first beyond that.
    static constexpr std::size_t Limit = 500;

    ViewerHistory();
    // Back to a single step: the title page, as at start-up.
    void Reset();
    // A new step after the current one; the steps ahead of it are dropped, as in every browser.
    // The same document as the current step adds nothing but its position.
    void Record(const Visit &visit);
    // Where the reader is in the current step's page, kept for coming back to it.
    void SetPosition(const PagePosition &position) { m_steps[m_current].position = position; }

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
