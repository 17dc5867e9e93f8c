#pragma once
// The bank program's three reports on the current account: the statement RelExtrato and the two
// lists of cheques not yet cleared, RelChequesEmitidos and RelChequesPreDatados.
#include "bank/core/Extrato.h"
#include "reports/Relatorio.h"
#include <QString>
#include <memory>

namespace comum {
class BancoDados;
}

namespace banco {

// What the reports read of the register: the account, its bank name, the logo and the
// reconciliation date confirmed in this run ("dd-mm-yyyy" or empty).
struct ContaRelatorio {
    qint64 CodigoBanco = 0;
    QString NomeBanco;
    QString CaminhoLogo;
    QString DataDoExtrato;
};

// "Controle Bancário": the statement's lines read as the pages need them (LeituraExtrato); each
// section opens with its title band and the column headings.
class RelExtrato : public comum::Relatorio {
public:
    RelExtrato(comum::BancoDados& banco, const ContaRelatorio& conta);

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void ReportEnd() override;

private:
    comum::BancoDados& banco_;
    ContaRelatorio conta_;
    std::unique_ptr<LeituraExtrato> leitura_;
    LinhaExtrato linha_;
    int LinhaAtual = 0; // lines handed over so far
    int SecaoAtual = 0;
    QString Titulo;
};

// The twin lists of uncleared cheques, read row by row while pages are laid out. Every page but
// the last ends with the running "Sub-Total " of the cheques printed so far and "Continua...";
// the last says "Relatório Completo"; the list ends with the count and the total.
class RelCheques : public comum::Relatorio {
public:
    RelCheques(comum::BancoDados& banco, const ContaRelatorio& conta, bool preDatados);

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

private:
    ContaRelatorio conta_;
    bool preDatados_;
    comum::Moeda TotalCheques; // sum of the cheques fetched
    bool FimDosCheques = false;
    bool fimImpresso_ = false; // the end line with the count and the total is on a page
    int quantidade_ = 0;       // cheques fetched
    comum::Moeda valorAtual_;  // amount of the cheque the detail shows
    comum::Moeda impresso_;    // sum of the cheques printed so far, for the page footers
    bool primeiraBusca_ = true;
    struct Textos {
        QString numero, emitido, compen, favorecido, historico, valor;
    } atual_; // the cheque fetched last, as the detail shows it
};

class RelChequesEmitidos : public RelCheques {
public:
    RelChequesEmitidos(comum::BancoDados& banco, const ContaRelatorio& conta) : RelCheques(banco, conta, false) {}
};

class RelChequesPreDatados : public RelCheques {
public:
    RelChequesPreDatados(comum::BancoDados& banco, const ContaRelatorio& conta) : RelCheques(banco, conta, true) {}
};

// The page header both kinds share: logo, title frame and title, print date, bank name.
void CabecalhoBanco(comum::Relatorio& r, double altura, const QString& titulo, double topoBanco);
// Page set-up, logo and bank name at the report start.
void IniciaBanco(comum::Relatorio& r, const ContaRelatorio& conta);
// "Impresso: " and the date and time now, "dd-mm-yyyy  h:mm:ss".
QString TextoImpresso();

} // namespace banco
