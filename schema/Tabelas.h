#pragma once
// The tables of the shared database, in creation order, with each column's stored type and
// width. Every program reads and writes them by these names, so the definitions are a format.
#include <QList>
#include <QString>
#include <QStringList>

namespace esquema {

enum class Tipo {
    Contador,   // COUNTER: automatic code, never reused
    Longo,      // LONG: 32-bit whole number
    Inteiro,    // INTEGER: a synonym of LONG in the stored column types
    Duplo,      // DOUBLE
    Moeda,      // CURRENCY: ten-thousandths
    DataHora,   // DATETIME: ISO text, NULL when empty
    Logico,     // BIT: -1 true, 0 false
    Texto,      // TEXT(n), or TEXT of 255 characters when no width is written
    TextoLongo, // LONGTEXT (memo)
};

struct Coluna {
    QString nome;
    Tipo tipo = Tipo::Longo;
    int largura = 0; // characters of a Texto column; 0 for the other types

    // The type as the table definitions write it: "COUNTER", "TEXT(13)", "TEXT", "BIT" ...
    QString tipoOriginal() const;
    // The column's definition in our CREATE TABLE; in the archive model a counter is a plain
    // whole number so archived rows keep their codes.
    QString definicao(bool noModelo = false) const;
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
    bool modelo = false; // repeated, column for column, in the archive model database
    // The indexes a document's rows are found by: without them every display and every save of a
    // sale would read the whole table. Each is named after the table and its first column
    // (ix_Ordalim_Data), so an index that gains columns keeps its name.
    struct Indice {
        QString nome;
        QStringList colunas; // the first finds the rows; the others let a sum read the index alone
        QString condicao;    // a partial index's WHERE: only the rows it holds are indexed
    };
    QList<Indice> indices;

    // Case-insensitive, as the programs write some names in another case; nullptr when absent.
    const Coluna* coluna(const QString& nomeColuna) const;
    QString criacao(bool noModelo = false) const;
    // CREATE INDEX statements of `indices`.
    QStringList criacaoIndices() const;
    // The CREATE INDEX statement of one of them.
    QString criacaoIndice(const Indice& indice) const;
};

// The 45 tables of the live database, in creation order.
const QList<Tabela>& Tabelas();
// The 15 tables of the archive model, in the model's creation order.
QList<Tabela> TabelasModelo();
// Case-insensitive; nullptr when no table has that name.
const Tabela* AchaTabela(const QString& nome);

} // namespace esquema
