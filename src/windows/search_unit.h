#pragma once
// The search window: a query field and the results, best first, as the reader types. A small
// window of its own that stays on top, like the options window; it searches through the
// SearchService the main window keeps, which builds the page index in the background.

#include "core/support_unit.h"
#include "search/search_results.h"

#include <QStringList>
#include <QWidget>

class ContentNode;
class ContentTree;
class QLabel;
class QLineEdit;
class QTimer;
class SearchResultList;
class SearchService;

class TSearch_Form : public QWidget {
    Q_OBJECT
  public:
    TSearch_Form(QWidget *mainWindow, SearchService *service, const ContentTree &tree);
    ~TSearch_Form() override;

    // Shows the window with the focus in the query field, or brings it to the front.
    void showAndRaise();
    // Texts in the current language; the results again, with the captions of that language.
    void applyLanguage();
    // How far the page index is (the service's progress).
    void showProgress(int done, int total);

    QLineEdit *E_Query = nullptr;
    SearchResultList *LB_Results = nullptr;
    QLabel *L_Status = nullptr;

  signals:
    // A result was chosen: the topic's document of kind and rank (kind is mode_description or
    // mode_image; mode_none for a heading without documents), and the words to mark in it.
    void resultChosen(ContentNode *node, DocKind kind, int rank, const QStringList &words);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void ask();
    void answered(int request, const SearchResults &results);
    void open(int row);
    void updateStatus();

    SearchService *m_service;
    const ContentTree &m_tree;
    QTimer *m_typing;
    QTimer *m_again; // asks again while pages are still coming into the index
    int m_request = 0;
    bool m_openWhenAnswered = false; // Enter came before the answer to what was typed
    SearchResults m_results;
    int m_done = 0, m_total = 0;
    QString m_announced; // what the status said when screen readers were last told
    // Topics and pages asked for: more on request, back to the first ones with a new query.
    static constexpr int FirstResults = 20, MoreResults = 50, MostResults = 1000;
    int m_limit = FirstResults;
    QString m_asked;      // the query m_limit belongs to
    int m_afterMore = -1; // the row to choose once more results came
};

extern TSearch_Form *Search_Form;
