#pragma once
// The bank program's report launcher: 1 RelChequesEmitidos, 2 RelChequesPreDatados, 3 RelExtrato,
// on the current account, each in a new preview window shown modally.
#include <QString>
#include <functional>
#include <memory>

namespace comum {
class BancoDados;
class Relatorio;
} // namespace comum

namespace banco {

struct ContaRelatorio;

// A new design for a number; nullptr for any number but 1 to 3.
std::unique_ptr<comum::Relatorio> RelatorioBanco(comum::BancoDados& banco, const ContaRelatorio& conta, int Numero);

// The register's menu tools: ID_RelChequesEmitidos 1, ID_RelPredatados 2, ID_Extrato 3; 0 otherwise.
int NumeroDoRelatorio(const QString& id);

// ImprimeRelatorio: the report on the current account (estadoBanco(): CodigoBancoAtual,
// CaminhoLogo, DataDoExtrato; the account's NomeBanco) of the program's database, shown modally.
// Numbers other than 1 to 3 open nothing. A database failure goes to the error reporter.
void ImprimeRelatorio(int Numero);

} // namespace banco
