/*
 * Builds the list as entries pointing at records, which are either heap copies the list shares
 * ownership of or the caller's own.
 */
#include "search/search_topic.h"

SearchTopics::SearchTopics(std::initializer_list<SearchTopic> topics)
{
    reserve(topics.size());
    for (const SearchTopic &topic : topics)
        push_back(topic);
}

void SearchTopics::push_back(const SearchTopic &topic)
{
    auto record = std::make_shared<TNodeRecord>();
    record->IndexName = topic.indexName;
    record->CaptionCZ = topic.captionCZ;
    record->CaptionEN = topic.captionEN;
    // The pointer is taken before the move below empties record; the heap object itself stays put,
    // so the entry remains valid.
    m_entries.push_back({record.get(), topic.topic, false});
    m_owned.push_back(std::move(record));
}

void SearchTopics::addRecord(int topic, const TNodeRecord &record)
{
    m_entries.push_back({&record, topic, true});
}

void SearchTopics::clear()
{
    m_entries.clear();
    m_owned.clear();
}
