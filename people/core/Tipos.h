#pragma once
// The four person kinds of the registry, with the texts each one shows.
#include <QString>

namespace pessoas {

constexpr int TiposDePessoa = 4;

struct DadosTipo {
    int tipo;
    QString ferramenta; // the kind's tool ID
    QString plural;     // "Clientes" ...
    QString titulo() const { return QStringLiteral("Duvavoza de ") + plural; }
    QString relatorio() const { return QStringLiteral("Relação de ") + plural; }
};

// Kinds 0 to 3; any other number gives kind 0.
const DadosTipo& Tipo(int tipo);
// The kind after this one in the picture cycle (3 goes back to 0).
int ProximoTipo(int tipo);
// "Se clicar este botão você mudará para Duvavoza de ..." for the kind shown.
QString DicaImagem(int tipo);

} // namespace pessoas
