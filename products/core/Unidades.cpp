/*
 * Decides which units an input may use, proposes a replacement, words the messages and finds a
 * unit's code by name. The rule, the proposal and the error text each switch on the same kind
 * number, so a change to the permitted units has to be made in all three.
 */
#include "Unidades.h"
#include "Listas.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"

namespace produtos {

bool UnidadeCorreta(int tipoInsumo, const QString& unidade) {
    switch (tipoInsumo) {
    case 1:
        return unidade == QLatin1String("kg") || unidade == QLatin1String("saco") || unidade == QLatin1String("ton");
    case 2:
        return unidade == QLatin1String("m3") || unidade == QLatin1String("ton");
    // Other kinds accept whatever unit is given, an empty one included.
    default:
        return true;
    }
}

bool UnidadeCorreta(const QString& tipo, const QString& nome, const QString& unidade) {
    return UnidadeCorreta(QueProduto(tipo, nome), unidade);
}

QString UnidadeProposta(int tipoInsumo) {
    switch (tipoInsumo) {
    case 1:
        return QStringLiteral("saco");
    case 2:
        return QStringLiteral("m3");
    default:
        return {};
    }
}

QString MensagemUnidadeErrada(int tipoInsumo, const QString& nome) {
    QString permitidas;
    switch (tipoInsumo) {
    case 1:
        permitidas = QStringLiteral("As unidades permitidas são: kg, saco ou ton");
        break;
    case 2:
        permitidas = QStringLiteral("As unidades permitidas são: m3 ou ton");
        break;
    default:
        return {};
    }
    return QStringLiteral("O insumo ") + nome + QStringLiteral(" não pode utilizar esta unidade.\r") + permitidas;
}

bool PerguntaCadastrarUnidade(const QString& unidade) {
    // No is the default button, so pressing Enter by habit does not agree to a new unit.
    return comum::MsgBox(QStringLiteral("A unidade '") + unidade +
                             QStringLiteral("' não está cadastrada.\rVocê deseja cadastrar esta unidade?"),
                         comum::vb::YesNo | comum::vb::Information | comum::vb::DefaultButton2,
                         QStringLiteral("Cadastrar nova unidade")) == comum::vb::Yes;
}

qint64 CodigoUnidade(comum::BancoDados& banco, const QString& nome) {
    const QString n = nome.trimmed();
    // A blank name returns 0 without a query.
    if (n.isEmpty()) return 0;
    // With duplicate names the lowest code wins, so the answer stays the same from call to call.
    return banco
        .valor(
            QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ? ORDER BY CodigoUnidade LIMIT 1"),
            {n})
        .toLongLong();
}

} // namespace produtos
