#pragma once
// The unit rule of the inputs that enter the concrete mixes: cement by weight or bag, aggregates
// by volume or weight; and the lookup of a unit by name.
#include <QString>

namespace comum {
class BancoDados;
}

namespace produtos {

// tipoInsumo: QueProduto's answer (1 cement, 2 aggregate, 0 other). Compared exactly, letter
// case included: "Kg" is not a cement unit.
bool UnidadeCorreta(int tipoInsumo, const QString& unidade);
// The same from the screen: the kind box text (ComboT), the name (ComboP) and the unit.
bool UnidadeCorreta(const QString& tipo, const QString& nome, const QString& unidade);

// The unit proposed for a wrong one ("saco", "m3"; empty for kind 0).
QString UnidadeProposta(int tipoInsumo);
// "O insumo <nome> não pode utilizar esta unidade." CR "As unidades permitidas são: ..." (title
// "Erro na Unidade"); empty for kind 0.
QString MensagemUnidadeErrada(int tipoInsumo, const QString& nome);

// "A unidade '<unidade>' não está cadastrada." CR "Você deseja cadastrar esta unidade?", title
// "Cadastrar nova unidade", Yes/No, information icon, No the default, through the message
// service. True on Yes.
bool PerguntaCadastrarUnidade(const QString& unidade);

// CodigoUnidade of the unit of that name (trimmed first; letter case ignored as everywhere in
// the database), 0 when none.
qint64 CodigoUnidade(comum::BancoDados& banco, const QString& nome);

} // namespace produtos
