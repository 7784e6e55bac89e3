#pragma once

#include "searchindex.h"
#include "translations.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class VerseIndexing;

// The texts that the scope "Every Kept Text" of Search Verses searches beside
// the text shown: the other texts the reader keeps that have verse texts.
// Their verse texts are mapped when the scope is first chosen and indexed
// once, each on a worker of Qt's, while the window keeps answering.
class KeptTextsIndexing : public QObject {
    Q_OBJECT
public:
    // Maps the other kept texts' verse texts, in the order they were kept,
    // and tells the reader of those that cannot be mapped, which it leaves
    // out.
    using MapTexts = std::function<std::vector<tevorin::Translation>()>;

    // `shownName` names the text shown; `offered` says whether another kept
    // text has verse texts, which `map` then maps.
    KeptTextsIndexing(std::string shownName, bool offered, MapTexts map, QObject *parent = nullptr);
    // Waits for the work under way.
    ~KeptTextsIndexing() override;

    const std::string &shownName() const { return m_shownName; }
    bool offered() const { return m_offered; }

    // The first time: maps the texts and begins to index them; indexed()
    // once every one is.
    void start();
    bool started() const { return m_started; }
    bool indexing() const { return m_pending > 0; }
    // The texts mapped and indexed, in the order they were kept; none until
    // they all are. A text that could not be indexed has an empty index.
    std::vector<tevorin::SearchedText> texts() const;

signals:
    void indexed();

private:
    struct Text {
        std::string name;
        std::shared_ptr<const tevorin::VerseTexts> verses;
        VerseIndexing *indexing;
    };

    std::string m_shownName;
    bool m_offered;
    MapTexts m_map;
    bool m_started = false;
    std::size_t m_pending = 0;
    std::vector<Text> m_texts;
};
