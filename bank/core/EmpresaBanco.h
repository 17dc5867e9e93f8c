#pragma once
// The bank program's values for the whole run: what the accounts window reads from the company
// record at load, the account it shows and the reconciliation date. The register, the record and
// the cheque and report windows read them here.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace banco {

// The company record as the accounts window's load reads it.
struct EmpresaBanco {
    QString CidadeEmpresa; // Cidade, blanks trimmed: the cheques' default city
    int Frequencia = 0;    // archive frequency
    QDate DataArquivoBanco;
    bool ArquivoMortoCarregado = false; // Morto; empty reads false
};

// Throws comum::ErroBanco 3021 when DadosEmpresa has no row (the load goes on with its defaults)
// and 94 when Cidade, Frequencia or DataArquivoBanco is empty (the load's damaged-data message).
EmpresaBanco LeEmpresaBanco(comum::BancoDados& banco);

struct EstadoBanco {
    EmpresaBanco empresa;
    QString CaminhoLogo;         // comum::CaminhoLogo of the data folder, set at load
    qint64 CodigoBancoAtual = 0; // the account shown in the accounts window, 0 when none
    QString DataDoExtrato;       // "dd-mm-yyyy" of the last reconciliation date chosen; empty until then
};

EstadoBanco& estadoBanco();

} // namespace banco
