#include "Bm25Ranking.h"

#include "FullTextApi.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace {

// The constants of FTS5's bm25().
constexpr double K1 = 1.2;
constexpr double B = 0.75;
// The least weight a phrase gets, as in bm25(): a phrase on more than half
// the rows would otherwise weigh less than nothing.
constexpr double LeastIdf = 1e-6;

void rankFunction(const Fts5ExtensionApi *api, Fts5Context *context, sqlite3_context *, int, sqlite3_value **)
{
    static_cast<Bm25Ranking *>(api->xUserData(context))->rankRow(api, context);
}

} // namespace

// The rows that hold one phrase of the query, in the order of ids, with the
// phrase's weighted count in each.
struct Bm25Ranking::PhraseRows
{
    const Bm25Ranking *ranking = nullptr;
    std::vector<int> ids;
    std::vector<double> frequencies;
    // Where the last row looked up was; the engine gives rows in the order of
    // ids, so a lookup usually moves only forward.
    size_t at = 0;

    // The phrase's weighted count in the row; 0 when it is not there (a row
    // found through another word of an OR, or despite a NOT).
    double frequencyIn(int id)
    {
        if (at > 0 && ids[at - 1] >= id)
            at = size_t(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
        while (at < ids.size() && ids[at] < id)
            ++at;
        return at < ids.size() && ids[at] == id ? frequencies[at] : 0.0;
    }

    static int add(const Fts5ExtensionApi *api, Fts5Context *row, void *self)
    {
        auto *rows = static_cast<PhraseRows *>(self);
        double frequency = 0;
        Fts5PhraseIter match;
        int column = 0;
        int offset = 0;
        for (api->xPhraseFirst(row, 0, &match, &column, &offset); column >= 0;
             api->xPhraseNext(row, &match, &column, &offset))
            frequency += rows->ranking->weightOf(column);
        rows->ids.push_back(int(api->xRowid(row)));
        rows->frequencies.push_back(frequency);
        return SQLITE_OK;
    }
};

Bm25Ranking::Bm25Ranking(QList<double> columnWeights)
    : m_weights(std::move(columnWeights))
{
}

Bm25Ranking::~Bm25Ranking() = default;

bool Bm25Ranking::registerWith(sqlite3 *db, const char *name)
{
    fts5_api *api = FullTextApi::of(db);
    return api && api->xCreateFunction(api, name, this, rankFunction, nullptr) == SQLITE_OK;
}

void Bm25Ranking::addRow(int id, int words)
{
    if (id < 0)
        return;
    if (size_t(id) >= m_lengths.size())
        m_lengths.resize(size_t(id) + 1, 0);
    m_lengths[size_t(id)] = words;
    m_rows += 1;
    m_words += words;
}

QList<Bm25Ranking::Hit> Bm25Ranking::takeHits()
{
    // The rows come in the order of ids, so a stable sort keeps that order
    // among equal scores.
    std::stable_sort(m_hits.begin(), m_hits.end(), [](const Hit &a, const Hit &b) { return a.score < b.score; });
    QList<Hit> hits(m_hits.cbegin(), m_hits.cend());
    m_hits.clear();
    m_phrases.clear();
    m_idf.clear();
    m_queryOpen = false;
    return hits;
}

bool Bm25Ranking::gatherPhrases(const Fts5ExtensionApi *api, Fts5Context *context)
{
    const int phraseCount = api->xPhraseCount(context);
    m_phrases.assign(size_t(std::max(phraseCount, 0)), PhraseRows{});
    m_idf.assign(m_phrases.size(), 0.0);
    for (int i = 0; i < phraseCount; ++i) {
        PhraseRows &rows = m_phrases[size_t(i)];
        rows.ranking = this;
        if (api->xQueryPhrase(context, i, &rows, PhraseRows::add) != SQLITE_OK)
            return false;
        const double found = double(rows.ids.size());
        const double weight = std::log((m_rows - found + 0.5) / (found + 0.5));
        m_idf[size_t(i)] = weight <= 0.0 ? LeastIdf : weight;
    }
    return true;
}

void Bm25Ranking::rankRow(const Fts5ExtensionApi *api, Fts5Context *context)
{
    if (!m_queryOpen) {
        m_hits.clear();
        m_queryOpen = true;
        if (!gatherPhrases(api, context))
            m_phrases.clear();
    }
    if (m_phrases.empty())
        return;
    const int id = int(api->xRowid(context));
    const double averageLength = m_words / m_rows;
    const double length = id >= 0 && size_t(id) < m_lengths.size() ? m_lengths[size_t(id)] : 0;
    double score = 0;
    for (size_t i = 0; i < m_phrases.size(); ++i) {
        const double frequency = m_phrases[i].frequencyIn(id);
        score += m_idf[i] * ((frequency * (K1 + 1.0)) / (frequency + K1 * (1 - B + B * length / averageLength)));
    }
    // bm25() gives better rows lower scores.
    m_hits.push_back({id, -1.0 * score});
}
