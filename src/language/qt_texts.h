#pragma once
// Czech for the few texts of Qt's own dialogs and key names that Qt's Czech translations lack or
// say otherwise than this program: the print dialog's double-sided printing and page ranges,
// and the arrow keys as the menus and the reader's guide name them ("Alt+šipka vlevo").

#include <QTranslator>

class CzechQtTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    // Only while the viewer speaks Czech (Language 0); nothing otherwise.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

// Puts the program's one CzechQtTexts before every translator installed so far, so that its
// texts win over Qt's own Czech catalogue; again after loading that catalogue.
void InstallCzechQtTexts();
