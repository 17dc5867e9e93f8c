// The four views (the switch, their documents, the pictures that show and swap them), the record
// moves and the record counter with the buttons it enables.
#include "Principal.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "core/Visoes.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/Imagens.h"
#include "ui/PainelEntregas.h"
#include "ui/PainelItens.h"
#include "ui/Tela.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace pagar {

namespace {

// Keys on a focused button of the record row: Home, Left, Right and End press the button they stand
// for when it is enabled.
class TeclasMovimento : public QObject {
public:
    TeclasMovimento(Principal* janela) : QObject(janela), janela_(janela) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        int k = -1;
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Home:
            k = 0;
            break;
        case Qt::Key_Left:
            k = 1;
            break;
        case Qt::Key_Right:
            k = 4;
            break;
        case Qt::Key_End:
            k = 5;
            break;
        default:
            return false;
        }
        Q_UNUSED(objeto);
        if (janela_->Movimento(k)->isEnabled()) janela_->Movimento_Click(k);
        return true;
    }

private:
    Principal* janela_;
};

} // namespace

void Principal::montaMovimento() {
    botoes_ =
        new comum::BotoesMovimento(fundo_, {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                                            QStringLiteral("data anterior"), QStringLiteral("próxima data"),
                                            QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    botoes_->defineSomAoPassar(true, false);
    connect(botoes_, &comum::BotoesMovimento::movimentoClicado, this, &Principal::Movimento_Click);
    connect(botoes_, &comum::BotoesMovimento::menuPedido, this, &Principal::MenuBotao);
    auto* teclas = new TeclasMovimento(this);
    for (int i = 0; i < 6; ++i) {
        Movimento(i)->installEventFilter(teclas);
        DefineContextoAjuda(Movimento(i), 3001);
    }
    botoes_->Posiciona(pasta_);
}

void Principal::MostraMovimento(bool Mostrar) {
    botoes_->HabilitandoNavegacao(Mostrar);
}

void Principal::PosicionandoMovimento(QWidget* Controle, bool Jeito) {
    botoes_->AjustandoBarras(Controle, Jeito);
}

void Principal::MoveFiltroVer(QWidget* Controle, bool Jeito) {
    botoes_->MoveFiltroVer(Controle, Jeito);
}

// ---- Views --------------------------------------------------------------------------------------

void Principal::MudaTipo() {
    Tela& t = *tela_;
    t.TipoConta = SemVisao;
    if (!imagem_[0]->isHidden() || !imagem_[1]->isHidden())
        t.TipoConta = ContasReceber;
    else if (!imagim_[0]->isHidden() || !imagim_[1]->isHidden())
        t.TipoConta = ContasRecebidas;
    else if (!imagem_[2]->isHidden() || !imagem_[3]->isHidden())
        t.TipoConta = ContasPagar;
    else if (!imagim_[2]->isHidden() || !imagim_[3]->isHidden())
        t.TipoConta = ContasPagas;

    const ComandosVisao c = ComandosDaVisao(t.TipoConta, t.MortoCarregado);
    menu_->Habilita(QStringLiteral("ID_Incluir"), c.Incluir);
    menu_->Habilita(QStringLiteral("ID_Alterar"), c.Alterar);
    menu_->Habilita(QStringLiteral("ID_Excluir"), c.Excluir);
    // A settled purchase keeps its supplier and buyer.
    const bool partesCompra = c.PartesCompra.value_or(true);
    ComboForne()->setEnabled(partesCompra);
    ComboComprador()->setEnabled(partesCompra);

    if (t.TipoConta == SemVisao) {
        pasta_->hide();
        MostraMovimento(false);
        LimpandoCampos();
        return;
    }
    t.ModoVenda = VisaoDeVenda(t.TipoConta);
    pasta_->show();
    MostraMovimento(true);
    const bool venda = t.ModoVenda;
    pasta_->setTabText(0, venda ? QStringLiteral("Cliente e &Forma de Pagamento")
                                : QStringLiteral("Fornecedor e &Forma de Pagamento"));
    pasta_->setTabText(1, venda ? QStringLiteral("&Materiais ou Serviços Vendidos")
                                : QStringLiteral("&Materiais ou Serviços Adquiridos"));
    muda_[0]->setText(venda ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    muda_[1]->setText(venda ? QStringLiteral("Nº do Pedido") : QStringLiteral("N.F. ou Docum."));
    muda_[2]->setText(venda ? QStringLiteral("Vendedor") : QStringLiteral("Comprador"));
    muda_[3]->setVisible(!venda);
    texto_[5]->setVisible(!venda);
    // A purchase's notes column holds 255 characters; an order's is a memo the box must not cut.
    texto_[3]->DefineMaximo(venda ? 0 : 255);
    LimpandoCampos();
    itens_->MudaTipo();
    entregas_->MudaTipo();
    OrdenarVisao();
}

void Principal::OrdenarVisao() {
    Tela& t = *tela_;
    Registro.clear();
    try {
        Registro = CodigosDaVisao(banco(), t.TipoConta);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(RotuloVisao(t.TipoConta), e.descricao(), e.numero());
    }
    TotalRegistros = TotalDeRegistros();
    RegistroAtual = 0;
    if (TotalRegistros >= 1) {
        const qint64 lembrado =
            t.TipoConta >= 1 && t.TipoConta <= 4 ? CodigoPorVisao[static_cast<size_t>(t.TipoConta)] : 0;
        const int posicao = lembrado != 0 ? PosicaoNaVisao(Registro, lembrado) : 0;
        RegistroAtual = posicao >= 1 ? posicao : 1;
    }
    NumerandoRegistro();
}

int Principal::TotalDeRegistros() {
    return static_cast<int>(Registro.size());
}

void Principal::NumerandoRegistro() {
    if (tela_->Editando()) return;
    if (botoes_->MovimentoVisivel()) {
        Status()->defineTexto(3, pagar::NumerandoRegistro(RegistroAtual, TotalRegistros));
        botoes_->HabilitaPorPosicao(RegistroAtual, TotalRegistros);
        // The date moves come with the search and the reports.
        Movimento(2)->setEnabled(false);
        Movimento(3)->setEnabled(false);
    } else if (botoes_->FiltroVisivel()) {
        Status()->defineTexto(3, NumerandoFiltro(TotalFiltrados, RegistroAtual, TotalRegistros));
        botoes_->HabilitaFiltroPorPosicao(FiltradoAtual, TotalFiltrados);
    }
    if (tela_->TipoConta != SemVisao) MostraRegistro();
}

void Principal::Movimento_Click(int indice) {
    comum::TocaSom(7);
    if (TotalRegistros <= 1) return;
    switch (indice) {
    case 0:
        RegistroAtual = 1;
        break;
    case 1:
        RegistroAtual = std::max(1, RegistroAtual - 1);
        break;
    case 4:
        RegistroAtual = std::min(TotalRegistros, RegistroAtual + 1);
        break;
    case 5:
        RegistroAtual = TotalRegistros;
        break;
    default:
        return;
    }
    NumerandoRegistro();
}

// ---- The view pictures --------------------------------------------------------------------------

void Principal::imagemPassou(ImagemVisao* imagem) {
    if (tela_->Editando() || BotaoAceso) return;
    auto troca = [](ImagemVisao* de, ImagemVisao* para, const char* texto) {
        de->hide();
        para->show();
        comum::MostraStatus(QString::fromUtf8(texto));
    };
    if (!imagem->Recebidas()) {
        if (!imagem_[0]->isHidden())
            troca(imagem_[0], imagem_[1], "Se clicar este botão você mudará para Contas à Pagar");
        else if (!imagem_[2]->isHidden())
            troca(imagem_[2], imagem_[3], "Se clicar este botão você mudará para Contas à Receber");
    } else {
        if (!imagim_[0]->isHidden())
            troca(imagim_[0], imagim_[1], "Se clicar este botão você mudará para Contas Pagas");
        else if (!imagim_[2]->isHidden())
            troca(imagim_[2], imagim_[3], "Se clicar este botão você mudará para Contas Recebidas");
    }
    comum::TocaSom(6);
    BotaoAceso = true;
}

void Principal::imagemApertada(ImagemVisao* imagem, Qt::MouseButton botao) {
    if (botao != Qt::LeftButton || tela_->Editando()) return;
    QString visao;
    if (!imagem->Recebidas())
        visao = !imagem_[1]->isHidden()   ? QStringLiteral("ID_ContasPagar")
                : !imagem_[3]->isHidden() ? QStringLiteral("ID_ContasReceber")
                                          : QString();
    else
        visao = !imagim_[1]->isHidden()   ? QStringLiteral("ID_ContasPagas")
                : !imagim_[3]->isHidden() ? QStringLiteral("ID_ContasRecebidas")
                                          : QString();
    if (visao.isEmpty()) return;
    BotaoAceso = false;
    menu_->DefineEstado(visao, true);
}

void Principal::LimpaBotao() {
    const std::pair<ImagemVisao*, ImagemVisao*> pares[] = {
        {imagem_[1], imagem_[0]}, {imagem_[3], imagem_[2]}, {imagim_[1], imagim_[0]}, {imagim_[3], imagim_[2]}};
    for (const auto& [acesa, normal] : pares)
        if (!acesa->isHidden()) {
            acesa->hide();
            normal->show();
            break;
        }
    comum::MostraStatus({});
    BotaoAceso = false;
}

} // namespace pagar
