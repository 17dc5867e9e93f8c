#pragma once
// The two category boxes of a bank movement: a level-1 row of the chart (Setor, the group box) of
// the movement's family and a level-2 row under it (the account category box). The movement stores
// only the level-2 code. Every look-up goes through the chart's own calls (accounts/core), by name
// under its parent, so a name with an apostrophe is plain text and a group of the same name in the
// other family is never taken.
#include "Operacao.h"
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace banco {

// Length of Nome in NivelCategoria1 and NivelCategoria2: the boxes take no more.
constexpr int TamanhoNomeCategoria = 32;

// The group box's list: the level-1 names of the family, in table order.
QStringList SetoresDaFamilia(comum::BancoDados& banco, Familia familia);
// The account box's list after a group is picked: the level-2 names under the first group of that
// name within the family, by name; empty when the family has no such group.
QStringList CategoriasDoSetor(comum::BancoDados& banco, Familia familia, const QString& Setor);

// The names a stored CodigoConta stands for (NiveisEncontrando): both empty when the account
// category is gone, the group empty when only the group is.
struct NomesCategoria {
    QString Setor;
    QString Categoria;
};
NomesCategoria NiveisEncontrando(comum::BancoDados& banco, qint64 CodigoConta);

// True when the save would have to add the group: the window says "Vou precisar inserir um Setor"
// before it calls the save, outside any transaction.
bool PrecisaInserirSetor(comum::BancoDados& banco, Familia familia, const QString& Setor);
QString TextoInserirSetor(); // "Vou precisar inserir um Setor"

// NiveisGravando: the level-2 code of the two names, adding the group under the family and the
// account category under the group when they are missing. Runs inside the caller's transaction.
struct CategoriaGravada {
    qint64 CodigoConta = 0;
    bool SetorCriado = false;     // the window appends the name to the group list
    bool CategoriaCriada = false; // ... and to the account list
};
CategoriaGravada NiveisGravando(comum::BancoDados& banco, Familia familia, const QString& Setor,
                                const QString& Categoria);

} // namespace banco
