#pragma once
// A private temp table of the codes of a period's documents, for reports that read their sums a
// part at a time: each part looks its lines up in this narrow table instead of the wide document
// rows. It is filled a few months at a time, so that filling it over a long history never blocks the
// window for long; a part that needs it before it is whole fills the rest at once.
#include <QDate>
#include <QString>

namespace comum {

class BancoDados;

class DocumentosDoPeriodo {
public:
    // `documentos` is the document table and `condicao` a fixed extra test on its rows (empty for
    // none): both come from the program, never from the user. The period's ends count whatever
    // time is stored with the date.
    DocumentosDoPeriodo(BancoDados& banco, const QString& prefixo, const QString& documentos, const QString& condicao,
                        const QDate& inicio, const QDate& fim);
    ~DocumentosDoPeriodo();
    DocumentosDoPeriodo(const DocumentosDoPeriodo&) = delete;
    DocumentosDoPeriodo& operator=(const DocumentosDoPeriodo&) = delete;

    // Fills whole months for about `ms` milliseconds (at least one step); true once whole.
    bool avanca(int ms);
    bool completo() const { return !proximo_.isValid(); }
    // The whole table's name, as "temp.<name>": what is still missing is filled now.
    QString tabela();

private:
    BancoDados& banco_;
    QString nome_;
    QString sql_;
    QDate proximo_; // the first day not copied yet; invalid once whole
    QDate depoisDoFim_;
    int meses_ = 1; // months a step copies
};

} // namespace comum
