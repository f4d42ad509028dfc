#pragma once
// A reading feature of the main window: one comfort for the reader (history, find, zoom,
// search, ...) that keeps its own state. The main window makes it with the controls and commands
// it works on and owns it; it tells its features of the few moments of its own life that concern
// them, and nothing else passes between them.

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ViewerSettings;

class ReadingFeature : public QObject {
  public:
    // Start-up has read the settings file.
    virtual void settingsRead(const ViewerSettings &) {}
    // The window's start-up work is done.
    virtual void started() {}
    // The language table was applied for Czech or English.
    virtual void applyLanguage(std::uint8_t) {}
    // The tree shows the table of contents start-up read, complete.
    virtual void treeShown() {}
    // Shutdown, once the window's own settings are written (never when that failed).
    virtual void storeSettings(const std::string &) {}
};

// The main window's features, told of each moment in the order they were added.
class ReadingFeatures {
  public:
    ReadingFeatures() = default;
    ReadingFeatures(const ReadingFeatures &) = delete;
    ReadingFeatures &operator=(const ReadingFeatures &) = delete;
    ~ReadingFeatures() { clear(); }

    template <class Feature, class... Args> Feature *add(Args &&...args)
    {
        auto feature = std::make_unique<Feature>(std::forward<Args>(args)...);
        Feature *made = feature.get();
        m_features.push_back(std::move(feature));
        return made;
    }
    // The last added goes first, as members of a class do.
    void clear();

    void settingsRead(const ViewerSettings &settings);
    void started();
    void applyLanguage(std::uint8_t lang);
    void treeShown();
    void storeSettings(const std::string &settingsFile);

  private:
    std::vector<std::unique_ptr<ReadingFeature>> m_features;
};
