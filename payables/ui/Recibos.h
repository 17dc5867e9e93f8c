#pragma once
// The receipt of one instalment: the dialog "Confirmar dados do Recibo" (DescrReciboRec selling,
// DescrReciboPag buying) and the two receipt designs ReciboRec (2) and ReciboPago (3).
#include "core/Recibos.h"
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace comum {
class BancoDados;
class Relatorio;
} // namespace comum

namespace pagar {

class Principal;

// What the dialog reads of the document window, as shown there.
struct OrigemRecibo {
    bool ModoVenda = false;
    int TotalParcelas = 0;       // rows of the instalment list
    int ParcelaAtual = 0;        // the chosen row, from 0
    QStringList Celulas;         // its cells: due date, payment date, duplicate, bank, cheque, amount
    QStringList Bancos;          // the bank selector's entries
    QString NumeroDocumento;     // the document number field
    QString Historico;           // the history field
    QString NomePessoa;          // the person name as shown (the selector while editing)
    qint64 CodigoCliente = 0;    // selling: the document's customer
    qint64 CodigoFornecedor = 0; // buying: the document's supplier
};

// The window's instalment list, header and person as they stand; ParcelaAtual is the list's current row.
OrigemRecibo OrigemDaJanela(Principal& janela);

// Shows the dialog of the mode; true when confirmed with "OK" (dados then holds the receipt data).
// Selling, a customer code not among the customers shows "Cliente não encontrado!" and gives false.
bool MostraDescrRecibo(QWidget* pai, comum::BancoDados& banco, const OrigemRecibo& origem, DadosRecibo& dados);

// Report 2 (selling) or 3 (buying) of the launcher, for the confirmed data.
std::unique_ptr<comum::Relatorio> CriaRecibo(comum::BancoDados& banco, const DadosRecibo& dados,
                                             const OrigemRecibo& origem, const QString& CaminhoLogo);

} // namespace pagar
