/*
 * Passes each moment of the window's life on to the features, one after another in the order of
 * m_features. An exception from one ends the round, and those after it are not told.
 */
#include "windows/reading/reading_feature.h"

void ReadingFeatures::clear()
{
    // pop_back() destroys just the last one, while a vector's own clear() promises no order.
    while (!m_features.empty())
        m_features.pop_back();
}

void ReadingFeatures::settingsRead(const ViewerSettings &settings)
{
    for (const auto &feature : m_features)
        feature->settingsRead(settings);
}

void ReadingFeatures::started()
{
    for (const auto &feature : m_features)
        feature->started();
}

void ReadingFeatures::applyLanguage(std::uint8_t lang)
{
    for (const auto &feature : m_features)
        feature->applyLanguage(lang);
}

void ReadingFeatures::treeShown()
{
    for (const auto &feature : m_features)
        feature->treeShown();
}

void ReadingFeatures::storeSettings(const std::string &settingsFile)
{
    for (const auto &feature : m_features)
        feature->storeSettings(settingsFile);
}
