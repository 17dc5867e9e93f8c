// The four views (the switch, their documents, the pictures that show and swap them), the record
// moves and the record counter with the buttons it enables.
#include "Principal.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/ProcuraTesmira.h"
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
#include "ui/PainelPagtos.h"
#include "ui/ProcurarFiltro.h"
#include "ui/Tela.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace pagar {

void Principal::montaMovimento() {
    botoes_ =
        new comum::BotoesMovimento(fundo_, {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                                            QStringLiteral("data anterior"), QStringLiteral("próxima data"),
                                            QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    botoes_->defineSomAoPassar(true, false);
    botoes_->defineLegendaSaida(QStringLiteral("Sair do Modo &Filtro"));
    botoes_->defineTeclas(true);
    connect(botoes_, &comum::BotoesMovimento::movimentoClicado, this, &Principal::Movimento_Click);
    connect(botoes_, &comum::BotoesMovimento::filtroClicado, this, &Principal::MoveFiltro_Click);
    connect(botoes_, &comum::BotoesMovimento::menuPedido, this, &Principal::MenuBotao);
    for (int i = 0; i < 6; ++i)
        DefineContextoAjuda(Movimento(i), 3001);
    for (int i = 0; i < 5; ++i)
        DefineContextoAjuda(MoveFiltro(i), 3001);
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
    const std::pair<const char*, bool> ferramentas[] = {
        {"ID_Incluir", c.Incluir},        {"ID_Alterar", c.Alterar},           {"ID_Excluir", c.Excluir},
        {"ID_Filtrar", c.Filtrar},        {"ID_Fornecedor", c.PessoasCompra},  {"ID_Comprador", c.PessoasCompra},
        {"ID_Cliente", c.PessoasVenda},   {"ID_Vendedor", c.PessoasVenda},     {"ID_RelacaoPagtos", c.Relatorios},
        {"ID_ReciboPagto", c.Relatorios}, {"ID_RelacaoProdutos", c.Relatorios}};
    for (const auto& [id, ligada] : ferramentas)
        menu_->Habilita(QString::fromUtf8(id), ligada);
    // A settled purchase keeps its supplier and buyer, and its name box takes no typing.
    const bool partesCompra = c.PartesCompra.value_or(true);
    ComboForne()->setEnabled(partesCompra);
    ComboComprador()->setEnabled(partesCompra);
    texto_[0]->DefinePermiteDigitar(t.TipoConta != ContasPagas);
    // The item buttons work only on a document being edited (the edit switch turns them on): a
    // view that allows them leaves them to it, one that does not turns them off.
    if (c.ItensBotoes && !*c.ItensBotoes)
        for (int i = 0; i < 3; ++i)
            itens_->BotaoMat(i)->setEnabled(false);
    if (c.Entregar && !*c.Entregar) entregas_->BotaoEntregar()->setEnabled(false);

    if (t.TipoConta == SemVisao) {
        pasta_->hide();
        MostraMovimento(false);
        LimpandoCampos();
        // No document is shown: the counter must not go on naming the last view's position.
        Status()->defineTexto(3, QString());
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
    DatasRegistro.clear();
    VisaoInteira = true;
    int total = 0;
    try {
        RegistrosDaVisao r = LeVisao(banco(), t.TipoConta, PrimeirosDaVisao);
        total = r.Total;
        Registro = std::move(r.Codigos);
        DatasRegistro = std::move(r.Datas);
        VisaoInteira = total == Registro.size();
    } catch (const comum::ErroBanco& e) {
        // Reported under the view's label; the counter and the display still follow (an empty view).
        comum::MostraErro(RotuloVisao(t.TipoConta), e.descricao(), e.numero());
        Registro.clear();
        DatasRegistro.clear();
        VisaoInteira = true;
        total = 0;
    }
    TotalRegistros = total;
    RegistroAtual = 0;
    if (TotalRegistros >= 1) {
        const qint64 lembrado =
            t.TipoConta >= 1 && t.TipoConta <= 4 ? CodigoPorVisao[static_cast<size_t>(t.TipoConta)] : 0;
        int posicao = lembrado != 0 ? PosicaoNaVisao(Registro, lembrado) : 0;
        if (lembrado != 0 && posicao == 0 && !VisaoInteira) {
            CompletaVisao();
            posicao = PosicaoNaVisao(Registro, lembrado);
        }
        RegistroAtual = posicao >= 1 ? posicao : TotalRegistros >= 1 ? 1 : 0;
    }
    NumerandoRegistro();
}

void Principal::CompletaVisao() {
    if (VisaoInteira) return;
    Tela& t = *tela_;
    const qint64 mostrado = RegistroAtual >= 1 && RegistroAtual <= Registro.size() ? Registro.at(RegistroAtual - 1) : 0;
    try {
        RegistrosDaVisao r = LeVisao(banco(), t.TipoConta);
        Registro = std::move(r.Codigos);
        DatasRegistro = std::move(r.Datas);
    } catch (const comum::ErroBanco& e) {
        // The first dates stay: what is shown goes on being browsable.
        comum::MostraErro(RotuloVisao(t.TipoConta), e.descricao(), e.numero());
        TotalRegistros = static_cast<int>(Registro.size());
        VisaoInteira = true;
        return;
    }
    VisaoInteira = true;
    // Other PCs may have written since the first dates were read: the count and the position follow.
    TotalRegistros = static_cast<int>(Registro.size());
    if (mostrado != 0) {
        const int posicao = PosicaoNaVisao(Registro, mostrado);
        if (posicao >= 1) RegistroAtual = posicao;
    }
    RegistroAtual = TotalRegistros < 1 ? 0 : qBound(1, RegistroAtual, TotalRegistros);
}

int Principal::TotalDeRegistros() {
    return TotalRegistros;
}

void Principal::NumerandoRegistro() {
    if (tela_->Editando()) return;
    if (botoes_->MovimentoVisivel()) {
        Status()->defineTexto(3, pagar::NumerandoRegistro(RegistroAtual, TotalRegistros));
        botoes_->HabilitaPorPosicao(RegistroAtual, TotalRegistros);
    } else if (botoes_->FiltroVisivel()) {
        Status()->defineTexto(3, NumerandoFiltro(Encontrados, RegistroAtual, TotalRegistros));
        botoes_->HabilitaFiltroPorPosicao(PosicaoFiltro, Encontrados);
    }
    if (tela_->TipoConta != SemVisao) MostraRegistro();
}

void Principal::Movimento_Click(int indice) {
    comum::TocaSom(7);
    if (TotalRegistros <= 1) return;
    EsqueceLinhas();
    // Past the first dates (the last one, the next after them, a later date) the view is read whole.
    if (!VisaoInteira && (indice == 5 || ((indice == 3 || indice == 4) && RegistroAtual >= Registro.size())))
        CompletaVisao();
    try {
        switch (indice) {
        case 0:
            RegistroAtual = 1;
            break;
        case 1:
            RegistroAtual = std::max(1, RegistroAtual - 1);
            break;
        case 2:
            RegistroAtual = PosicaoDataAnterior(DatasRegistro, RegistroAtual);
            break;
        case 3: {
            const int alcancada = PosicaoProximaData(DatasRegistro, RegistroAtual);
            if (!VisaoInteira && alcancada >= Registro.size()) {
                // no later date among the first dates: it may lie past them
                CompletaVisao();
                RegistroAtual = PosicaoProximaData(DatasRegistro, RegistroAtual);
            } else {
                RegistroAtual = alcancada;
            }
            break;
        }
        case 4:
            RegistroAtual = std::min(TotalRegistros, RegistroAtual + 1);
            break;
        case 5:
            RegistroAtual = TotalRegistros;
            break;
        default:
            return;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Movimento_Click"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

void Principal::EsqueceLinhas() {
    // The rows chosen in the lists belong to the document left; the item and delivery lists forget
    // theirs when they are emptied for the next one.
    pagtos_->EsqueceLinha();
}

void Principal::MoveFiltro_Click(int indice) {
    comum::TocaSom(7);
    if (TotalRegistros == 0) return;
    EsqueceLinhas();
    switch (indice) {
    case 0:
    case 1:
    case 3:
    case 4:
        RegistroAtual = PosicaoNoFiltro(Marcadas, indice, RegistroAtual);
        // The position among the marked documents is the one landed on; it stays at the ends.
        if (const int k = static_cast<int>(Marcadas.indexOf(RegistroAtual)); k >= 0) PosicaoFiltro = k + 1;
        break;
    case 2:
        MoveFiltroVer(pasta_, false);
        PosicionandoMovimento(pasta_, true);
        break;
    default:
        return;
    }
    NumerandoRegistro();
}

void Principal::ResultadoFiltro() {
    int achados = -1;
    try {
        achados = Procurando ? Procurando() : -1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Resultado Filtro"), e.descricao(), e.numero());
    }
    // The view again whatever the answer: the search may have taken a while, other PCs write.
    // Filter mode browses the whole view: read at once, not its first dates and then the rest.
    const int primeiros = std::exchange(PrimeirosDaVisao, 0);
    OrdenarVisao();
    PrimeirosDaVisao = primeiros;
    Marcadas.clear();
    if (achados >= 0) {
        CompletaVisao();
        // Only what filter mode can browse counts: the marked documents of this view.
        try {
            Marcadas = PosicoesMarcadas(Registro, CodigosDaProcura(banco()));
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Resultado Filtro"), e.descricao(), e.numero());
        }
        achados = static_cast<int>(Marcadas.size());
    }
    Encontrados = achados;
    if (Encontrados < 0 || !comum::AvisaEncontrados(Encontrados)) return;
    PosicionandoMovimento(pasta_, false);
    MoveFiltroVer(pasta_, true);
    PosicaoFiltro = 1;
    EsqueceLinhas();
    RegistroAtual = Marcadas.first();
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
