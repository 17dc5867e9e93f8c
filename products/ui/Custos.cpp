#include "ui/Custos.h"
#include "core/Servicos.h"

namespace produtos {

QStringList Custos::Ferramentas() {
    return {QStringLiteral("ID_Atualizar"),           QStringLiteral("ID_PreçosdeInsumos"),
            QStringLiteral("ID_ValoresdosBDI's"),     QStringLiteral("ID_FormasdePagamento"),
            QStringLiteral("ID_TabeladeVenda"),       QStringLiteral("ID_CustoEstoque"),
            QStringLiteral("ID_EstoquesdeProdutos"),  QStringLiteral("ID_ComposiçãodosProdutos"),
            QStringLiteral("ID_PreçodeCustoComposto")};
}

void Custos::indisponivel() const {
    comum::servicos().mensagens->MsgBox(QStringLiteral("Os custos e preços ainda não estão disponíveis nesta versão."),
                                        comum::vb::Information, QStringLiteral("Custos e Preços"));
}

void Custos::Atualizando() {
    indisponivel();
}
void Custos::TaxaLucro() {
    indisponivel();
}
void Custos::FormPgto() {
    indisponivel();
}
void Custos::TaxaEstoque() {
    indisponivel();
}
void Custos::ArvForma() {
    indisponivel();
}

} // namespace produtos
