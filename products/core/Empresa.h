#pragma once
// The company record (the one row of DadosEmpresa) as the company data and currency dialogs edit
// it. Each dialog reads and writes only its own columns, so the document counters and every other
// column another PC may have changed meanwhile are never written back.
#include <QString>
#include <array>

namespace comum {
class BancoDados;
class ErroBanco;
} // namespace comum

namespace produtos {

// The identity columns in the dialog's field order, and the most characters each holds.
inline constexpr std::array<const char*, 16> ColunasEmpresa{
    "Nome", "Fantasia", "Endereco", "Bairro", "CEP", "Cidade",      "Estado",       "CGC",
    "IE",   "Telefone", "Fax",      "Email",  "URL", "DeptoRezove", "DeptoCompras", "DeptoFinanceiro"};
inline constexpr std::array<int, 16> TamanhosEmpresa{60, 32, 42, 32, 10, 32, 2, 20, 20, 18, 18, 42, 42, 42, 42, 42};

// MoedaSingular, MoedaPlural, DecimalSingular, DecimalPlural.
inline constexpr std::array<const char*, 4> ColunasMoeda{"MoedaSingular", "MoedaPlural", "DecimalSingular",
                                                         "DecimalPlural"};
inline constexpr int TamanhoMoeda = 18;

using IdentidadeEmpresa = std::array<QString, 16>;
using NomesMoeda = std::array<QString, 4>;

// Read from the first row; a Null column, or no row at all, reads as empty. Throw comum::ErroBanco.
IdentidadeEmpresa LeIdentidade(comum::BancoDados& banco);
NomesMoeda LeMoeda(comum::BancoDados& banco);

// Write the values as they stand (no trimming, no checks beyond the columns' own) into the first
// row, or into a new row when the table has none; one transaction. Throw comum::ErroBanco and
// leave the row as it was.
void GravaIdentidade(comum::BancoDados& banco, const IdentidadeEmpresa& valores);
void GravaMoeda(comum::BancoDados& banco, const NomesMoeda& valores);

// The report of a failed read or write of the record: "Erro Número: " with the number, a carriage
// return and the description, title "Erro em Rede", information icon.
void MostraErroEmRede(const comum::ErroBanco& erro);

} // namespace produtos
