#pragma once
// The clear (×) button Qt puts into a text field: it has no name of its own, so a screen reader
// would announce a nameless button.

class QLineEdit;
class QString;

// Names the field's clear button (its accessible name and its tooltip); nothing happens for a
// field without one.
void NameClearButton(QLineEdit *field, const QString &name);
