/*
 * Turns a report choice into a ready report object, so that callers handle only the common report
 * type and own the result. The period reports are picked by number, the statement has its own
 * function.
 */
#include "Relatorios.h"
#include "RelContas.h"
#include "RelTesmira.h"

namespace pagar {

std::unique_ptr<comum::Relatorio> CriaRelPagtos(comum::BancoDados& banco, const DadosRelPagtos& dados,
                                                const QString& caminhoLogo) {
    return std::make_unique<RelPagtos>(banco, dados, caminhoLogo);
}

std::unique_ptr<comum::Relatorio> CriaRelatorioPeriodo(int numero, comum::BancoDados& banco, const QDate& de,
                                                       const QDate& ate, const QString& caminhoLogo) {
    switch (numero) {
    case 4:
        return std::make_unique<RelTesmira>(banco, caminhoLogo, de, ate);
    case 5:
        return std::make_unique<RelPagar>(banco, caminhoLogo, de, ate);
    case 6:
        return std::make_unique<RelReceber>(banco, caminhoLogo, de, ate);
    case 7:
        return std::make_unique<RelPagas>(banco, caminhoLogo, de, ate);
    case 8:
        return std::make_unique<RelRecebidas>(banco, caminhoLogo, de, ate);
    // A caller must test for null before using the result, for instance with 1, which belongs to
    // CriaRelPagtos.
    default:
        return nullptr;
    }
}

} // namespace pagar
