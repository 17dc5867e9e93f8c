// The commands that open the program's other windows: the search and its filter mode, the quick
// person entry, the period reports and the chart, the receipt and the report launcher.
#include "ImprimeRelatorio.h"
#include "Principal.h"
#include "core/BancoDados.h"
#include "core/Consultas.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/DataPeriodo.h"
#include "ui/GrafBarra.h"
#include "ui/ListaLinhas.h"
#include "ui/NovoForne.h"
#include "ui/PainelPagtos.h"
#include "ui/Procurar.h"
#include "ui/Recibos.h"
#include "ui/Tela.h"
#include <QApplication>

namespace pagar {

namespace {

struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

void Informa(const char* texto, const char* titulo) {
    comum::MsgBox(QString::fromUtf8(texto), comum::vb::Information, QString::fromUtf8(titulo));
}

// The period the picker confirmed, the flag put back; false when it was cancelled.
bool PedePeriodo(QDate& de, QDate& ate) {
    comum::Programa& p = comum::programa();
    const bool confirmado = comum::DataPeriodo::Mostra();
    p.FoiConfirmado = false;
    if (!confirmado) return false;
    de = comum::CDate(p.PeriodoInicial);
    ate = comum::CDate(p.PeriodoFinal);
    return de.isValid() && ate.isValid();
}

} // namespace

// ---- Search -------------------------------------------------------------------------------------

void Principal::ligaProcura() {
    Procurando = [this] { return ProcurarEntr(this, banco(), tela_->TipoConta); };
}

// ---- Quick person entry -------------------------------------------------------------------------

NovoForne& Principal::novoForne() {
    if (!novoForne_) {
        novoForne_ = &NovoForneDe(this, banco());
        // Its name lists follow the window's party boxes from here on.
        for (int tipo = 0; tipo < 4; ++tipo) {
            comum::CaixaEntrada* c = Parte(tipo);
            novoForne_->DefineListaPrincipal(tipo, c);
            QStringList nomes;
            for (int i = 1; i <= c->Quantidade(); ++i)
                nomes << c->Item(i);
            novoForne_->PreencheNomes(tipo, nomes);
        }
    }
    return *novoForne_;
}

void Principal::EntradaPessoa(int tipo) {
    static const char* const recusas[4][2] = {{"Não tem cliente neste registro", "Sem Cliente"},
                                              {"Não tem fornecedor neste registro", "Sem Fornecedor"},
                                              {"Não tem vendedor neste registro", "Sem Vendedor"},
                                              {"Não tem comprador neste registro", "Sem Comprador"}};
    if (tipo < 0 || tipo > 3) return;
    const QString nome = Texto(tipo <= 1 ? 0 : 4)->Texto();
    if (nome.trimmed().isEmpty()) {
        Informa(recusas[tipo][0], recusas[tipo][1]);
        return;
    }
    if (pasta_->Atual() != 0) pasta_->DefineAtual(0);
    novoForne().Editando(tipo, nome);
    comum::programa().FoiConfirmado = false;
}

bool Principal::InserePessoa(int tipo, const QString& nomeDigitado, QString& nomeGravado) {
    const bool confirmado = novoForne().Inserindo(tipo, nomeDigitado);
    // The program's one confirmed flag is the caller's to put back.
    comum::programa().FoiConfirmado = false;
    if (!confirmado) return false;
    nomeGravado = novoForne().NomeDigitado();
    return true;
}

// ---- Reports, receipt and chart -----------------------------------------------------------------

void Principal::ImprimeRelatorio(int Numero) {
    pagar::ImprimeRelatorio(*this, Numero);
}

void Principal::RelatorioPeriodo(int Numero) {
    QDate de, ate;
    if (!PedePeriodo(de, ate)) return;
    // The report reads the period's instalments itself, a part at a time as its pages are made.
    ImprimeRelatorio(Numero);
}

void Principal::GraficoContas() {
    QDate de, ate;
    if (!PedePeriodo(de, ate)) return;
    bool mostrou = false;
    try {
        mostrou = MostraGrafBarra(this, banco(), de, ate);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Gráfico"), e.descricao(), e.numero());
        return;
    }
    if (!mostrou) Informa("Não existe registro de crédito ou débito neste período.", "Nenhum Registro");
}

void Principal::ReciboPagto() {
    comum::programa().FoiConfirmado = false;
    comum::ListaLinhas* lista = pagtos_->Lista();
    if (lista->ListCount() < 1) {
        Informa("Não existe nenhuma relação de pagtos.", "Nenhuma Relação de Pagtos");
        return;
    }
    const QList<int> selecionadas = lista->LinhasSelecionadas();
    if (selecionadas.isEmpty()) {
        Informa("Selecione primeiro uma parcela de pagto.", "Nenhum Item Selecionado");
        return;
    }
    // No receipt of a payment another PC deleted with its document, neither before the dialog nor
    // after it.
    if (excluidoNoutroPC()) return;
    lista->DefineListIndex(selecionadas.first());
    const bool venda = tela_->ModoVenda;
    if (venda) pasta_->DefineAtual(0);
    DadosRecibo dados;
    const bool confirmado = MostraDescrRecibo(this, banco(), OrigemDaJanela(*this), dados);
    comum::programa().FoiConfirmado = false;
    if (!confirmado || excluidoNoutroPC()) return;
    pagar::ImprimeRelatorio(*this, venda ? 2 : 3, &dados);
}

} // namespace pagar
