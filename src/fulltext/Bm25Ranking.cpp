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
    static_cast<Bm25Ranking *>(api->xUserData(context))->rankQuery(api, context);
}

} // namespace

// The rows that hold one phrase of the query, in the order of ids, with the
// phrase's weighted count in each.
struct Bm25Ranking::PhraseRows
{
    const Bm25Ranking *ranking = nullptr;
    std::vector<int> ids;
    std::vector<double> frequencies;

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
    return hits;
}

void Bm25Ranking::rankQuery(const Fts5ExtensionApi *api, Fts5Context *context)
{
    m_hits.clear();
    const int phraseCount = api->xPhraseCount(context);
    const auto count = static_cast<size_t>(phraseCount);
    std::vector<PhraseRows> phrases(count);
    std::vector<double> idf(count);
    for (int i = 0; i < phraseCount; ++i) {
        PhraseRows &rows = phrases[size_t(i)];
        rows.ranking = this;
        if (api->xQueryPhrase(context, i, &rows, PhraseRows::add) != SQLITE_OK)
            return;
        const double found = double(rows.ids.size());
        const double weight = std::log((m_rows - found + 0.5) / (found + 0.5));
        idf[size_t(i)] = weight <= 0.0 ? LeastIdf : weight;
    }
    if (phrases.empty())
        return;
    const double averageLength = m_words / m_rows;
    // A row is found when every phrase holds it: walk the first phrase's
    // rows and look for each in the others' lists, which only move forward.
    std::vector<size_t> at(count, 0);
    const PhraseRows &first = phrases.front();
    for (size_t k = 0; k < first.ids.size(); ++k) {
        const int id = first.ids[k];
        bool everywhere = true;
        for (size_t i = 1; i < phrases.size() && everywhere; ++i) {
            const std::vector<int> &ids = phrases[i].ids;
            size_t &j = at[i];
            while (j < ids.size() && ids[j] < id)
                ++j;
            everywhere = j < ids.size() && ids[j] == id;
        }
        if (!everywhere)
            continue;
        const double length = size_t(id) < m_lengths.size() ? m_lengths[size_t(id)] : 0;
        double score = 0;
        for (size_t i = 0; i < phrases.size(); ++i) {
            const double frequency = i == 0 ? first.frequencies[k] : phrases[i].frequencies[at[i]];
            score += idf[i] * ((frequency * (K1 + 1.0)) / (frequency + K1 * (1 - B + B * length / averageLength)));
        }
        // bm25() gives better rows lower scores.
        m_hits.push_back({int(id), -1.0 * score});
    }
}
