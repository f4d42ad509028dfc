#pragma once
// What search knows of a topic. A list made from the content tree (catalogue_topics.h) points at
// the tree's own records, a few bytes a topic at a million topics, so the tree outlives every
// engine and service that was given such a list; a list made by hand keeps copies of its own.

#include "catalogue/node_record.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A topic as a list made by hand gives it.
struct SearchTopic {
    int topic = 0;         // the node's flat index in the content tree
    std::string indexName; // the stem of its document names; "none" for a heading
    QString captionCZ;
    QString captionEN;
};

// One topic of a list, as read: references into the list's records.
struct SearchTopicView {
    int topic;
    const std::string &indexName;
    const QString &captionCZ;
    const QString &captionEN;
    int images; // image pages the tree counted, or -1 where nobody counted them
};

class SearchTopics {
  public:
    SearchTopics() = default;
    SearchTopics(std::initializer_list<SearchTopic> topics);

    // A copy of its own.
    void push_back(const SearchTopic &topic);
    // The tree's record itself, with the counts of its documents: it must outlive the list.
    void addRecord(int topic, const TNodeRecord &record);
    void reserve(std::size_t count) { m_entries.reserve(count); }
    void clear();

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    SearchTopicView operator[](std::size_t i) const
    {
        const Entry &entry = m_entries[i];
        return {entry.topic, entry.record->IndexName, entry.record->CaptionCZ,
                entry.record->CaptionEN, entry.counted ? entry.record->DocsI : -1};
    }

  private:
    struct Entry {
        const TNodeRecord *record;
        int topic;
        bool counted; // a record of the tree, its documents counted
    };
    std::vector<Entry> m_entries;
    // The records of the copies, shared by copies of the list.
    std::vector<std::shared_ptr<const TNodeRecord>> m_owned;
};
