#pragma once
// The master window: the viewer's inner state for the authors of a collection.

#include <QWidget>

class TMaster_Form : public QWidget {
    Q_OBJECT
public:
    explicit TMaster_Form(QWidget *mainWindow);
    ~TMaster_Form() override;

    // Refreshes the labels; runs on every activation and on every change of the tree's selection.
    void FormActivate(QObject *sender);
    void showAndRaise();
    // Fills the labels from State and the tree's selected node, whether or not the window shows.
    void UpdateMasterInfo();
};

extern TMaster_Form *Master_Form;
