/*
 * Passes the costs-and-prices calls on to the function or dialog of the same name in the
 * namespace. The dialogs live on the stack and run modally, so a call returns only when its window
 * closes.
 */
#include "ui/Custos.h"
#include "ui/ArvForma.h"
#include "ui/Atualizando.h"
#include "ui/FormPgto.h"
#include "ui/Produtela.h"
#include "ui/TaxaEstoque.h"
#include "ui/TaxaLucro.h"

namespace produtos {

QStringList Custos::Ferramentas() {
    return {QStringLiteral("ID_Atualizar"),           QStringLiteral("ID_PreçosdeInsumos"),
            QStringLiteral("ID_ValoresdosBDI's"),     QStringLiteral("ID_FormasdePagamento"),
            QStringLiteral("ID_TabeladeVenda"),       QStringLiteral("ID_CustoEstoque"),
            QStringLiteral("ID_EstoquesdeProdutos"),  QStringLiteral("ID_ComposiçãodosProdutos"),
            QStringLiteral("ID_PreçodeCustoComposto")};
}

void Custos::Atualizando() {
    // The namespace is needed: inside the class the plain name means the member itself.
    produtos::Atualizando(janela());
}

void Custos::TaxaLucro() {
    produtos::TaxaLucro planilha(janela(), &janela());
    planilha.exec();
}

void Custos::FormPgto() {
    produtos::FormPgto formas(janela(), &janela());
    formas.exec();
}

void Custos::TaxaEstoque() {
    produtos::TaxaEstoque planilha(janela(), &janela());
    planilha.exec();
}

void Custos::ArvForma() {
    produtos::ArvForma arvore(janela(), &janela());
    arvore.exec();
}

} // namespace produtos
