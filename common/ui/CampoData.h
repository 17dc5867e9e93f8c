#pragma once
// Date field: "dd-mm-yyyy" text, may be empty, with a calendar drop-down. It takes a date as an
// office types it ("29122026", "291226", "29/12/2026", "29-12-2026", "5-1-10") and writes it out in
// full when the field is left; the program reads it in full at once (Texto, Data), also before the
// focus moves. A text that is no date opens no message: it is kept as typed, for the user to
// correct, and marked in the field; the program's own check at its save or step tells the user, or
// Confere where the program has none, when the value is used.
#include "CaixaEntrada.h"

namespace comum {

class CampoData : public CaixaEntrada {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    // A typed text as a date: "dd-mm-yyyy" or "dd/mm/yyyy" (day and month of one or two digits, a
    // year of two or four, 00-29 the 2000s and 30-99 the 1900s), or digits alone, "ddmmyyyy" or
    // "ddmmyy". Invalid for anything else, a day the month lacks included.
    static QDate DataDigitada(const QString& texto);

    // The text, a valid date written out as "dd-mm-yyyy"; any other text as typed.
    QString Texto() const override;
    // Invalid when the field is empty or holds no date.
    QDate Data() const { return DataDigitada(CaixaEntrada::Texto()); }
    // An invalid date empties the field.
    void DefineData(const QDate& data);
    bool EstaVazia() const { return CaixaEntrada::Texto().trimmed().isEmpty(); }
    // Empty, or a date.
    bool EhValida() const { return EstaVazia() || Data().isValid(); }
    // Marked as no date: left holding a text that is none, and not changed since.
    bool Marcada() const { return marcada_; }

    // The check where the program has none of its own, run when the value is used: true when the
    // field is empty or holds a date; else the message "\"...\" não é uma data válida. Digite a data
    // no formato dd-mm-aaaa.", the field marked, and false.
    bool Confere();

    // Confere, and the focus put on the field (its tab page turned to) when it holds no date.
    bool ConfereComFoco();

private:
    void aoSair();
    void marca(bool marcada);
    bool marcada_ = false;
};

// The date rule of every save: each date field of `janela` the clerk can type in (enabled, not
// read-only, not hidden by its window) must be empty or hold a date. The first that holds an
// impossible or partial date gets the message of Confere and the focus, and the answer is false: the
// save writes nothing. Called by every save before its own checks, so the refusal names the date
// whatever else the form lacks.
bool DatasValidas(QWidget& janela);
// The same rule over the given fields, in order, for a save of part of a window (a line).
bool DatasValidas(const QList<CampoData*>& campos);

} // namespace comum
