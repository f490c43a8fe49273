// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks for the text of a sign. A level file holds at most 100 characters of code page 1252
// and no comma (a comma ends the record); the dialog says so while the text is typed and
// keeps its OK button off until the text fits.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace virelda::editor {

// Why a sign text cannot go into a level file, in German; empty when it can.
QString signTextProblem(const QString& text);

class SignDialog : public QDialog {
    Q_OBJECT
public:
    explicit SignDialog(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* textEdit() const { return m_edit; }
    QLabel* hintLabel() const { return m_hint; }
    QDialogButtonBox* buttons() const { return m_buttons; }

private:
    void textEdited();

    QLineEdit* m_edit = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_hint = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace virelda::editor
