/*
 * Takes one instalment from the document window to a receipt report in three steps. OrigemDaJanela
 * copies what the window shows, MostraDescrRecibo reads the payer and currency names and lets the
 * user confirm the data, and CriaRecibo builds the report. The later steps work from the copied
 * OrigemRecibo and do not read the window again. Its ModoVenda decides the payer, the line breaks
 * of the text and the report class, so the same origin belongs in both later calls.
 */
#include "Recibos.h"
#include "PainelPagtos.h"
#include "Principal.h"
#include "Tela.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Extenso.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "reports/Recibo.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/FonteFormulario.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pagar {

namespace {

// "Confirmar dados do Recibo": DescrReciboRec when selling, DescrReciboPag when buying. The text is
// built again (Mudanca) whenever the amount or the duplicate number changes, losing what was typed.
class DescrRecibo : public QDialog {
public:
    DescrRecibo(QWidget* pai, const OrigemRecibo& origem, const PagadorRecibo& pagador, const comum::NomesMoeda& nomes)
        : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), origem_(origem),
          pagador_(pagador), nomes_(nomes) {
        setObjectName(origem.ModoVenda ? QStringLiteral("DescrReciboRec") : QStringLiteral("DescrReciboPag"));
        setWindowTitle(QStringLiteral("Confirmar dados do Recibo"));
        setFont(comum::FonteFormulario(font()));
        // Sizes and positions share one unit, converted by EmPixels. The top row fills the width:
        // fields start at 120, 1740, 3560 and 5380 with gaps of 120, and the last ends at 5380 +
        // 1700 = 7080, leaving a margin of 120 within 7200.
        setFixedSize(comum::EmPixels(7200), comum::EmPixels(5400));

        auto rotulo = [this](const QString& texto, int x, int y, int l) {
            auto* r = new QLabel(texto, this);
            r->setGeometry(comum::EmPixels(x, y, l, 240));
            return r;
        };
        rotulo(QStringLiteral("Data Pagamento"), 120, 120, 1500);
        data_ = new comum::CampoData(this);
        data_->setObjectName(QStringLiteral("DataPagto"));
        data_->DefineMaximo(10);
        data_->setGeometry(comum::EmPixels(120, 360, 1500, 315));
        rotulo(QStringLiteral("Valor Pagto"), 1740, 120, 1700);
        valor_ = new comum::CampoNumero(this);
        valor_->setObjectName(QStringLiteral("ValorPagto"));
        valor_->DefineFormato(QStringLiteral("###,###,##0.00;;;0"));
        valor_->setGeometry(comum::EmPixels(1740, 360, 1700, 315));
        rotulo(QStringLiteral("Número Duplicata"), 3560, 120, 1700);
        duplicata_ = new comum::CaixaEntrada(this);
        duplicata_->setObjectName(QStringLiteral("NumDuplicata"));
        duplicata_->DefineMaximo(13);
        duplicata_->setGeometry(comum::EmPixels(3560, 360, 1700, 315));
        rotulo(QStringLiteral("Número Cheque"), 5380, 120, 1700);
        cheque_ = new comum::CaixaEntrada(this);
        cheque_->setObjectName(QStringLiteral("NumCheque"));
        cheque_->DefineMaximo(12);
        cheque_->setGeometry(comum::EmPixels(5380, 360, 1700, 315));
        rotulo(QStringLiteral("Banco"), 120, 780, 4000);
        banco_ = new comum::CaixaEntrada(this);
        banco_->setObjectName(QStringLiteral("ComboBanco"));
        banco_->DefineEstilo(comum::CaixaEntrada::Lista);
        banco_->DefineOrdenada(true);
        banco_->DefinePermiteDigitar(false);
        banco_->DefineMaximo(42);
        banco_->setGeometry(comum::EmPixels(120, 1020, 6960, 315));
        rotulo(QStringLiteral("Descrição do Recibo"), 120, 1440, 4000);
        descricao_ = new QPlainTextEdit(this);
        descricao_->setObjectName(QStringLiteral("Descricao"));
        descricao_->setGeometry(comum::EmPixels(120, 1680, 6960, 3000));
        comum::TabSaiDaCaixa(descricao_);
        ok_ = new QPushButton(QStringLiteral("OK"), this);
        ok_->setObjectName(QStringLiteral("Botao0"));
        ok_->setGeometry(comum::EmPixels(3960, 4800, 1500, 420));
        cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
        cancelar_->setObjectName(QStringLiteral("Botao1"));
        cancelar_->setGeometry(comum::EmPixels(5580, 4800, 1500, 420));
        // Each call links one pair, and the chain is right only when the pairs are set in this
        // order. A new field between two others means replacing their pair with two.
        setTabOrder(data_, valor_);
        setTabOrder(valor_, duplicata_);
        setTabOrder(duplicata_, cheque_);
        setTabOrder(cheque_, banco_);
        setTabOrder(banco_, descricao_);
        setTabOrder(descricao_, ok_);
        setTabOrder(ok_, cancelar_);
        comum::TeclaEnter::instala(this);

        const QStringList& c = origem.Celulas;
        // A blank payment date, even one made of spaces, falls back to the due date in cell 0.
        // value() gives an empty string for a missing cell, so a short Celulas leaves fields
        // blank.
        const QString pago = c.value(1).trimmed();
        data_->DefineTexto(pago.isEmpty() ? c.value(0) : c.value(1));
        valor_->DefineTexto(c.value(5));
        duplicata_->DefineTexto(c.value(2));
        cheque_->DefineTexto(c.value(4));
        banco_->DefineTexto(c.value(3));
        // Rows count from 0 but the sentence counts from 1: row 0 of 3 is passed as instalment 1
        // with a total of 3. It depends on no editable field, so it is built once and reused by
        // Mudanca.
        frase_ = FraseCorrespondencia(origem.ModoVenda, origem.TotalParcelas, origem.ParcelaAtual + 1,
                                      origem.NumeroDocumento);
        for (const QString& b : origem.Bancos)
            banco_->Adiciona(b);
        // Set again after the list is filled, so the instalment's own bank is the last value
        // given, whatever adding entries did to the text.
        banco_->DefineTexto(c.value(3));
        // The first text is built here by hand, because the change signals are connected only
        // afterwards. Connecting them earlier could rebuild the text while the fields are still
        // being loaded.
        Mudanca();
        connect(valor_, &comum::CampoNumero::mudou, this, [this] { Mudanca(); });
        connect(duplicata_, &comum::CaixaEntrada::mudou, this, [this](const QString&) { Mudanca(); });
        connect(ok_, &QPushButton::clicked, this, [this] { Confirma(); });
        connect(cancelar_, &QPushButton::clicked, this, [this] { reject(); });
    }

    // Replaces the whole description from the current amount and duplicate number plus the data
    // fixed at opening. The date, cheque and bank are not part of it, so changing those keeps what
    // the user typed. An empty amount goes in as empty text, not as a formatted zero.
    void Mudanca() {
        // The value, as the field shows it once left: the change is told before the field is redrawn.
        const QString valor =
            valor_->EstaVazio() ? QString() : comum::Format(valor_->ValorMoeda(), QStringLiteral("###,###,##0.00"));
        descricao_->setPlainText(
            TextoDoRecibo(origem_.ModoVenda, pagador_, valor, duplicata_->Texto(), frase_, origem_.Historico, nomes_));
    }

    // Copies the fields into dados_ before closing, since the caller reads dados() once exec
    // returns. NumeroRecibo is not set here; MostraDescrRecibo carries it over.
    void Confirma() {
        dados_.DataPagto = data_->Texto();
        dados_.ValorPagto = valor_->Texto();
        dados_.Banco = banco_->Texto();
        // A cheque number counts only together with a bank: "123" with no bank chosen is stored as
        // empty.
        dados_.NumCheque = dados_.Banco.isEmpty() ? QString() : cheque_->Texto();
        // The box shows either line break as a new line; the text keeps the mode's own.
        dados_.TextoRecibo = descricao_->toPlainText().replace(
            QLatin1Char('\n'), origem_.ModoVenda ? QStringLiteral("\r") : QStringLiteral("\r\n"));
        accept();
    }

    // Refers to a member of the dialog, so copy it while the dialog still exists.
    const DadosRecibo& dados() const { return dados_; }

private:
    OrigemRecibo origem_;
    PagadorRecibo pagador_;
    comum::NomesMoeda nomes_;
    QString frase_;
    DadosRecibo dados_;
    // The widgets belong to the dialog as their Qt parent, which deletes them; these pointers only
    // refer to them.
    comum::CampoData* data_ = nullptr;
    comum::CampoNumero* valor_ = nullptr;
    comum::CaixaEntrada* duplicata_ = nullptr;
    comum::CaixaEntrada* cheque_ = nullptr;
    comum::CaixaEntrada* banco_ = nullptr;
    QPlainTextEdit* descricao_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

} // namespace

OrigemRecibo OrigemDaJanela(Principal& janela) {
    OrigemRecibo o;
    Tela& tela = janela.tela();
    o.ModoVenda = tela.ModoVenda;
    comum::ListaLinhas* lista = janela.Pagtos()->Lista();
    o.TotalParcelas = lista->ListCount();
    // A negative index, meaning no current row, becomes 0, so the first instalment is taken.
    o.ParcelaAtual = std::max(lista->ListIndex(), 0);
    // The dialog reads these six cells by position, so their order must match the indexes used in
    // its constructor.
    for (int coluna = 0; coluna < 6; ++coluna)
        o.Celulas << lista->ColList(coluna, o.ParcelaAtual);
    comum::CaixaEntrada* bancos = janela.Pagtos()->ComboBanco();
    // The selector counts its items from 1: with three banks, items 1 to 3 are read.
    for (int i = 1; i <= bancos->Quantidade(); ++i)
        o.Bancos << bancos->Item(i);
    o.NumeroDocumento = janela.Numero()->Texto();
    o.Historico = janela.Texto(3)->Texto();
    comum::CaixaEntrada* seletor = o.ModoVenda ? janela.ComboCliente() : janela.ComboForne();
    // isHidden looks only at the selector's own state. isVisible would also be false while a
    // parent is not shown, and the name would then come from the wrong field.
    o.NomePessoa = !seletor->isHidden() ? seletor->Texto() : janela.Texto(0)->Texto();
    // Only the code of the current mode is filled; the other stays 0.
    if (o.ModoVenda)
        o.CodigoCliente = tela.doc.Cab.CodigoParte;
    else
        o.CodigoFornecedor = tela.doc.Cab.CodigoParte;
    return o;
}

// All database reading is done before the dialog opens, and an error there is shown and gives
// false. dados is written only after OK, so every false return leaves it as the caller passed it.
bool MostraDescrRecibo(QWidget* pai, comum::BancoDados& banco, const OrigemRecibo& origem, DadosRecibo& dados) {
    PagadorRecibo pagador;
    comum::NomesMoeda nomes;
    try {
        if (origem.ModoVenda) {
            if (!PagadorCliente(banco, origem.CodigoCliente, origem.NomePessoa, pagador)) {
                comum::MsgBox(QStringLiteral("Cliente não encontrado!"));
                return false;
            }
        } else {
            pagador = PagadorEmpresa(banco);
        }
        nomes = comum::LeNomesMoeda(banco);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("DescrRecibo"), e.descricao(), e.numero());
        return false;
    }
    DescrRecibo dialogo(pai, origem, pagador, nomes);
    if (dialogo.exec() != QDialog::Accepted) return false;
    // The dialog's data has no receipt number, and assigning the whole struct would erase the
    // caller's, so it is kept aside and put back.
    const QString numero = dados.NumeroRecibo;
    dados = dialogo.dados();
    dados.NumeroRecibo = numero;
    return true;
}

// The caller owns the report. Only the buying one also takes the person's name and supplier code,
// which come from the origin because the dialog does not edit them.
std::unique_ptr<comum::Relatorio> CriaRecibo(comum::BancoDados& banco, const DadosRecibo& dados,
                                             const OrigemRecibo& origem, const QString& CaminhoLogo) {
    if (origem.ModoVenda) return std::make_unique<ReciboRec>(banco, dados, CaminhoLogo);
    return std::make_unique<ReciboPago>(banco, dados, CaminhoLogo, origem.NomePessoa, origem.CodigoFornecedor);
}

} // namespace pagar
