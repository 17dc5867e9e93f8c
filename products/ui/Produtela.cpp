#include "Produtela.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Listas.h"
#include "core/Logomarca.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/Catalogo.h"
#include "ui/Custos.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>
#include <utility>

namespace produtos {

namespace {

constexpr int LarguraPasta = 6615;
constexpr int AlturaPasta = 4005;
constexpr int LarguraLinhas = 5895;
constexpr int AlturaLinhas = 3015;
constexpr int AlturaBotao = 288;

const QString Titulo = QStringLiteral("Produtos e Matérias-Primas");

using comum::Campo;
using comum::Rotulo;

// A name box with its list: an arrow that opens it, and a name typed completed from it.
void ListaDigitavel(comum::CaixaEntrada* c, bool ordenada = false) {
    c->DefineEstilo(comum::CaixaEntrada::Lista);
    c->DefineOrdenada(ordenada);
    c->DefineCompleta(true);
}

} // namespace

Produtela::Produtela(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("Produtela"));
    setWindowTitle(Titulo);
    central_ = CriaFundo();
    montaComandos();
    montaPasta();
    montaLinhas();

    barraProgressao_ = new QProgressBar(Status());
    barraProgressao_->setObjectName(QStringLiteral("BarraProgressao"));
    barraProgressao_->setTextVisible(false);
    barraProgressao_->hide();
    barraProgressao_->installEventFilter(this);
    barraAviso_ = new QLabel(Status());
    barraAviso_->setObjectName(QStringLiteral("BarraAviso"));
    barraAviso_->setAutoFillBackground(true);
    barraAviso_->hide();

    // This program selects a field's text on focus in every state, not only while editing.
    comum::DefineSelecaoEmTodoEstado(true);
    comum::DefineClassesSelecao({comum::ClasseCampo::TextBox, comum::ClasseCampo::AeEntryBox,
                                 comum::ClasseCampo::TDBMask, comum::ClasseCampo::TDBNumber});
    catalogo_ = std::make_unique<Catalogo>(*this);
    custos_ = std::make_unique<Custos>(*this);
    montaMovimento();
    // The line and name lists follow the kind and line beside them; read as they open, so a line
    // or a product another program added is offered without changing the kind.
    for (comum::CaixaEntrada* c : {comboL_, comboP_, comboLin_, comboC_[1], comboC_[2]})
        c->DefineLeitura([this, c] { catalogo_->ReleLista(c); });
    // what's-this pages of the browse rows, the composition list and the tools
    for (int i = 0; i < 6; ++i)
        DefineContextoAjuda(Movimento(i), 4001);
    for (int i = 0; i < 5; ++i)
        DefineContextoAjuda(MoveFiltro(i), 4002);
    DefineContextoAjuda(Lista(), 4003);
    for (const char* barra : {"Barra1", "Barra2"})
        if (QToolBar* b = Menu()->Barra(QLatin1String(barra))) DefineContextoAjuda(b, 4004);
}

Produtela::~Produtela() = default;

comum::BancoDados& Produtela::banco() const {
    return *comum::programa().banco;
}

comum::Cursor& Produtela::Dados(int i) {
    if (i < 0 || i >= int(dados_.size()) || !dados_[size_t(i)])
        throw std::logic_error("Produtela::Dados: source not opened");
    return *dados_[size_t(i)];
}

bool Produtela::TemDados(int i) const {
    return i >= 0 && i < int(dados_.size()) && dados_[size_t(i)];
}

void Produtela::DefineDados(int i, std::unique_ptr<comum::Cursor> cursor) {
    if (i >= 0 && i < int(dados_.size())) dados_[size_t(i)] = std::move(cursor);
}

void Produtela::DefineCustos(std::unique_ptr<Custos> custos) {
    if (!custos) return;
    custos_ = std::move(custos);
}

// ---- Controls ------------------------------------------------------------------------------

void Produtela::montaPasta() {
    pasta_ = new QTabWidget(central_);
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->setGeometry(comum::EmPixels(0, 0, LarguraPasta, AlturaPasta));
    const QStringList abas{QStringLiteral("Produto ou &Insumo"), QStringLiteral("C&omposição do Produto"),
                           QStringLiteral("&Preços - Custo e Venda")};
    for (int i = 0; i < abas.size(); ++i) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("Aba%1").arg(i));
        DefineContextoAjuda(pagina, 3001 + i);
        pasta_->addTab(pagina, abas[i]);
    }
    montaAbaProduto(pasta_->widget(0));
    montaAbaComposicao(pasta_->widget(1));
    montaAbaPrecos(pasta_->widget(2));
    pasta_->hide();
}

void Produtela::montaAbaProduto(QWidget* aba) {
    const auto rotulo = [&](int i, const QString& texto, int esquerda, int topo, int largura) {
        QLabel* l = Rotulo(aba, texto, esquerda, topo, largura);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label1_.insert(i, l);
        return l;
    };
    using comum::CaixaEntrada;
    const auto texto = [&](int i, int esquerda, int topo, int largura) {
        CaixaEntrada* c = (i == 3 || i == 6)
                              ? Campo<comum::CampoData>(aba, QStringLiteral("Text%1").arg(i), esquerda, topo, largura)
                              : Campo<CaixaEntrada>(aba, QStringLiteral("Text%1").arg(i), esquerda, topo, largura);
        text_[size_t(i)] = c;
        return c;
    };

    rotulo(0, QStringLiteral("Tipo"), 240, 150, 1300);
    comboT_ = Campo<CaixaEntrada>(aba, QStringLiteral("ComboT"), 240, 360, 1300);
    comboT_->Adiciona(QStringLiteral("Insumo"));
    comboT_->Adiciona(QStringLiteral("Produto"));
    // Picked, never typed: a typed word would open a line of an unknown kind.
    comboT_->DefinePermiteDigitar(false);
    rotulo(1, QStringLiteral("Linha"), 1680, 150, 2000);
    texto(0, 1680, 360, 4560);
    comboL_ = Campo<CaixaEntrada>(aba, QStringLiteral("ComboL"), 1680, 360, 4560);
    comboL_->DefineMaximo(32);
    ListaDigitavel(comboL_);

    rotulo(2, QStringLiteral("Produto"), 240, 750, 2000);
    texto(1, 240, 960, 4400);
    comboP_ = Campo<CaixaEntrada>(aba, QStringLiteral("ComboP"), 240, 960, 4400);
    comboP_->DefineMaximo(32);
    ListaDigitavel(comboP_);
    rotulo(3, QStringLiteral("Unidade"), 4800, 750, 1440);
    texto(2, 4800, 960, 1440);
    comboU_ = Campo<CaixaEntrada>(aba, QStringLiteral("ComboU"), 4800, 960, 1440);
    comboU_->DefineMaximo(15);
    ListaDigitavel(comboU_, true);
    comboU_->DefineLeitura([this] { leUnidades(); });

    composto_ = new QCheckBox(QStringLiteral("Produto/Insumo Composto "), aba);
    composto_->setObjectName(QStringLiteral("Composto"));
    composto_->setGeometry(comum::EmPixels(240, 1560, 2500, 300));
    rotulo(4, QStringLiteral("Volume"), 2880, 1350, 900);
    texto(4, 2880, 1560, 900);
    rotulo(10, QStringLiteral("litros"), 3820, 1605, 540);
    rotulo(5, QStringLiteral("Traço"), 4440, 1350, 1800);
    texto(5, 4440, 1560, 1800);
    comb5_ = Campo<CaixaEntrada>(aba, QStringLiteral("Comb5"), 4440, 1560, 1800);
    comb5_->DefineEstilo(CaixaEntrada::Lista);
    comb5_->DefineOrdenada(true);
    // Picked, never typed: a misspelt mix would leave the composite without its cost.
    comb5_->DefinePermiteDigitar(false);
    comb5_->DefineLeitura([this] { leTracos(); });

    rotulo(6, QStringLiteral("Duvavoza"), 240, 1950, 1500);
    texto(6, 240, 2160, 1500);
    rotulo(7, QStringLiteral("Peso (kg.)"), 1920, 1950, 1200);
    texto(7, 1920, 2160, 1200);
    rotulo(8, QStringLiteral("Data Composição"), 3300, 1950, 1500);
    texto(3, 3300, 2160, 1500);

    rotulo(9, QStringLiteral("Est.Mínimo"), 240, 2550, 1200);
    texto(8, 240, 2760, 1200);
    rotuloEstoque_ = Rotulo(aba, QStringLiteral("Est.Fisico"), 1620, 2550, 1200);
    rotuloEstoque_->setObjectName(QStringLiteral("RotuloEstoque"));
    texto(9, 1620, 2760, 1200);
    // What may be typed (a value shown from the record is never cut): names 32, unit 15, volume and
    // the two stock quantities 8.
    const std::pair<int, int> maximos[] = {{0, 32}, {1, 32}, {2, 15}, {4, 8}, {8, 8}, {9, 8}};
    for (const auto& [i, maximo] : maximos)
        text_[size_t(i)]->DefineMaximo(maximo);
}

void Produtela::montaAbaComposicao(QWidget* aba) {
    using comum::CaixaEntrada;
    const QStringList titulos{QStringLiteral("Tipo do Componente"), QStringLiteral("Linha do Componente"),
                              QStringLiteral("Nome do Componente"), QStringLiteral("Quantidade"),
                              QStringLiteral("Unidade")};
    const int esquerda[] = {120, 1260, 2940, 4800, 5760};
    const int largura[] = {1080, 1620, 1800, 900, 660};
    for (int i = 0; i < 5; ++i) {
        // Two lines where the box is narrower than its caption.
        QLabel* l = Rotulo(aba, titulos[i], esquerda[i], 0, largura[i], Qt::AlignLeft | Qt::AlignBottom);
        l->setFixedHeight(comum::EmPixels(390));
        l->setWordWrap(true);
        l->setObjectName(QStringLiteral("RotuloComp%1").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        comboC_[size_t(i)] = Campo<CaixaEntrada>(aba, QStringLiteral("ComboC%1").arg(i), esquerda[i], 420, largura[i]);
        ListaDigitavel(comboC_[size_t(i)]);
    }
    comboC_[0]->Adiciona(QStringLiteral("Insumo"));
    comboC_[0]->Adiciona(QStringLiteral("Produto"));
    // The component's kind is one of the two words: a letter typed picks the word, never stays alone.
    comboC_[0]->DefinePermiteDigitar(false);
    qde_ = Campo<CaixaEntrada>(aba, QStringLiteral("Qde"), esquerda[3], 420, largura[3]);
    nomeUnid_ = Campo<CaixaEntrada>(aba, QStringLiteral("NomeUnid"), esquerda[4], 420, largura[4]);

    label6_ = Rotulo(aba, QStringLiteral("Componentes do Produto"), 120, 900, 2700);
    label6_->setObjectName(QStringLiteral("Label6"));
    const QStringList botoes{QStringLiteral("Inserir"), QStringLiteral("Alterar"), QStringLiteral("Excluir")};
    const QStringList dicas{QStringLiteral("Inserir produto componente"), QStringLiteral("Alterar produto componente"),
                            QStringLiteral("Excluir produto componente")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(botoes[i], aba);
        b->setObjectName(QStringLiteral("BotaoComp%1").arg(i));
        b->setToolTip(dicas[i]);
        b->setGeometry(comum::EmPixels(2940 + 1160 * i, 840, 1100, 345));
        b->setEnabled(false);
        botaoComp_[size_t(i)] = b;
    }

    lista_ = new comum::ListaLinhas(aba);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(comum::EmPixels(120, 1260, 6240, 2250));
    // Name, quantity, unit; the component's code and the row's own index in ComposicaoAtual ride hidden.
    // Every quantity through the one mask, a row read from the table as a row just entered.
    lista_->DefineColunas({comum::ColunaLista(QStringLiteral("Produto ou Insumo"), 210),
                           comum::ColunaLista(QStringLiteral("Qde."), 90, Qt::AlignRight, QStringLiteral("0.0000")),
                           comum::ColunaLista(QStringLiteral("Unidade"), 80),
                           comum::ColunaLista(QStringLiteral("Código"), 0, Qt::AlignLeft, {}, true),
                           comum::ColunaLista(QStringLiteral("Item"), 0, Qt::AlignLeft, {}, true)});
    // Selected rows keep their colours while another control has the focus.
    lista_->DefineCoresSelecao(palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText));
}

void Produtela::montaAbaPrecos(QWidget* aba) {
    const QStringList titulos{QStringLiteral("Preço de Custo Sem Perdas"),
                              QStringLiteral("Perdas, quebras, etc   (%)"),
                              QStringLiteral("Preço de Custo Com Perdas"),
                              QStringLiteral("BDI deste Produto/Insumo  (%)"),
                              QStringLiteral("Preço de Venda"),
                              QStringLiteral("Imposto Direto na Linha (%)"),
                              QStringLiteral("Preço de Venda  (Imp.Direto)")};
    for (int i = 0; i < 7; ++i) {
        const int topo = 210 + 480 * i;
        QLabel* l = Rotulo(aba, titulos[i], 600, topo + 45, 3000);
        l->setObjectName(QStringLiteral("Label4_%1").arg(i));
        label4_.insert(i, l);
        auto* c = Campo<comum::CampoNumero>(aba, QStringLiteral("TextoC%1").arg(i), 3720, topo, 2100);
        const bool dinheiro = i % 2 == 0;
        c->DefineFormato(dinheiro ? QStringLiteral("###,###,###,##0.00") : QStringLiteral("####.###########"));
        // An amount entered shows its cents and thousands as it does around the field.
        if (dinheiro) c->DefineFormatoEdicao(QStringLiteral("###,###,###,##0.00"));
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setReadOnly(true);
        textoC_[size_t(i)] = c;
    }
}

void Produtela::montaLinhas() {
    using comum::CaixaEntrada;
    linhas_ = new QFrame(central_);
    linhas_->setObjectName(QStringLiteral("Linhas"));
    linhas_->setFrameShape(QFrame::Panel);
    linhas_->setFrameShadow(QFrame::Raised);
    linhas_->setGeometry(comum::EmPixels(0, 0, LarguraLinhas, AlturaLinhas));
    DefineContextoAjuda(linhas_, 1000);
    moldura_ = new QFrame(linhas_);
    moldura_->setObjectName(QStringLiteral("Moldura"));
    moldura_->setFrameShape(QFrame::StyledPanel);
    moldura_->setGeometry(comum::EmPixels(120, 120, LarguraLinhas - 240, AlturaLinhas - 240));

    const auto rotulo = [&](const QString& nome, const QString& texto, int esquerda, int topo, int largura) {
        QLabel* l = Rotulo(moldura_, texto, esquerda, topo, largura);
        l->setObjectName(nome);
        return l;
    };
    label5_ = rotulo(QStringLiteral("Label5"), QStringLiteral("Tipo"), 240, 240, 1400);
    comboI_ = Campo<CaixaEntrada>(moldura_, QStringLiteral("ComboI"), 240, 450, 1400);
    comboI_->Adiciona(QStringLiteral("Insumo"));
    comboI_->Adiciona(QStringLiteral("Produto"));
    comboI_->DefinePermiteDigitar(false);
    rotulo(QStringLiteral("RotuloLinha0"), QStringLiteral("Nome da Linha"), 1800, 240, 2500);
    textoL_[0] = Campo<CaixaEntrada>(moldura_, QStringLiteral("TextoL0"), 1800, 450, 3600);
    textoL_[0]->DefineMaximo(32);
    comboLin_ = Campo<CaixaEntrada>(moldura_, QStringLiteral("ComboLin"), 1800, 450, 3600);
    comboLin_->DefineMaximo(32);
    ListaDigitavel(comboLin_, true);

    const QStringList taxas{QStringLiteral("BDI de Ref."), QStringLiteral("Imposto Direto"),
                            QStringLiteral("Perda de Ref.")};
    for (int i = 1; i <= 3; ++i) {
        const int esquerda = 240 + 1800 * (i - 1);
        rotulo(QStringLiteral("RotuloLinha%1").arg(i), taxas[i - 1], esquerda, 1020, 1700);
        textoL_[size_t(i)] = Campo<CaixaEntrada>(moldura_, QStringLiteral("TextoL%1").arg(i), esquerda, 1230, 1400);
    }
    // The reference rates take six characters as typed; the tax has no limit.
    textoL_[1]->DefineMaximo(6);
    textoL_[3]->DefineMaximo(6);
    rotulo(QStringLiteral("RotuloLinha4"), QStringLiteral("Duvavoza"), 240, 1800, 1700);
    dataDuvavoza_ = Campo<comum::CampoData>(moldura_, QStringLiteral("DataDuvavoza"), 240, 2010, 1400);
    linhas_->hide();
}

// ---- Load ----------------------------------------------------------------------------------

bool Produtela::carrega() {
    comum::Programa& prog = comum::programa();
    const QString logo = comum::CaminhoLogo(prog.pastaDados);
    if (!logo.isEmpty()) CaminhoLogo = logo;
    ModuloEscolhido = 0;
    menu_->Habilita(QStringLiteral("ID_Modulo6"), false);
    NomeUsuario.clear();
    AtualizandoListas = false;
    RestaurandoPrecos = false;

    try {
        comum::BancoDados& b = banco();
        comum::CriaProcuraPrivada(b); // the filter and the reports read this connection's marks
        // Archive state, read once for the run.
        {
            comum::FonteCursor fonte;
            fonte.colunas = QStringLiteral("Morto");
            fonte.de = QStringLiteral("DadosEmpresa");
            comum::Cursor empresa(b, fonte);
            MortosCarregados =
                empresa.RecordCount() > 0 && (empresa.MoveFirst(), empresa.logico(QStringLiteral("Morto")));
        }
        if (MortosCarregados) {
            for (const char* id : {"ID_Atualizar", "ID_DadosdaEmpresa", "ID_Moeda"})
                menu_->Habilita(QString::fromUtf8(id), false);
            setWindowTitle(windowTitle() + QStringLiteral("   [Arq. Mortos Carregados]"));
        }

        Status()->defineTexto(4, QStringLiteral("Usuário: ") + NomeUsuario);
        comum::MostraStatus({});

        dados_[7] = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("DadosEmpresa")));
        if (dados_[7]->RecordCount() > 0) dados_[7]->MoveFirst();
        prog.empresa = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("DadosEmpresa")));
        if (prog.empresa->RecordCount() > 0) prog.empresa->MoveFirst();
        menu_->MostraBarra(QStringLiteral("Barra1"), true);
        menu_->MostraBarra(QStringLiteral("Barra2"), false);

        dados_[0] = std::make_unique<comum::Cursor>(b, FonteProdutos());
        dados_[1] = std::make_unique<comum::Cursor>(b, FonteLinhas());
        dados_[3] = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("Composicao")));
        dados_[4] = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("Deviro")));

        // The mixes in use and the units: pick lists read again each time they open, so a mix put
        // in use or a unit added by another program is offered without a restart.
        dados_[2] = std::make_unique<comum::Cursor>(b, FonteTracosEmUso());
        dados_[5] = std::make_unique<comum::Cursor>(b, FonteUnidades());
        leTracos();
        leUnidades();
        pasta_->hide();
        linhas_->hide();
        ChecaProduto(false);
        TotalPorModo[0] = ContandoRegistros(0);
        TotalPorModo[1] = ContandoRegistros(1);
        comboP_->hide();
        ModoTela = 0;
        MudandoTela(QStringLiteral("Visualizar"));
        comb5_->hide();
        for (int i = 0; i < 6; ++i)
            if (QPushButton* m = Movimento(i)) m->hide();
        for (int i = 0; i < 5; ++i)
            if (QPushButton* m = MoveFiltro(i)) m->hide();
        HabilitandoMenus(false);
        prog.EstaInserindo = false;
        prog.EstaAlterando = false;

        PrecosAtualizados = !PrecosPendentes(b);
        AtualizaBotao();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro ao Abrir Programa"), e.descricao(), e.numero());
        return false;
    }
    Encontrados = -1;
    return true;
}

void Produtela::leTracos() {
    if (!dados_[2]) return;
    QStringList nomes;
    try {
        comum::Cursor& d = *dados_[2];
        d.Requery();
        if (!d.BOF())
            for (d.MoveFirst(); !d.EOF(); d.MoveNext())
                nomes.append(d.texto(QStringLiteral("NomeTraco")));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Traços em Uso"), e.descricao(), e.numero());
        return;
    }
    comb5_->Limpa();
    comb5_->Preenche(nomes);
}

void Produtela::leUnidades() {
    if (!dados_[5]) return;
    QStringList nomes;
    QList<qint64> codigos;
    try {
        comum::Cursor& d = *dados_[5];
        d.Requery();
        if (!d.BOF()) {
            for (d.MoveFirst(); !d.EOF(); d.MoveNext()) {
                nomes.append(d.texto(QStringLiteral("NomeUnidade")));
                codigos.append(d.inteiro(QStringLiteral("CodigoUnidade")));
            }
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Unidades"), e.descricao(), e.numero());
        return;
    }
    comboU_->Limpa();
    comboU_->Preenche(nomes, codigos);
}

// ---- Activation, keys, mouse, resize, closing -----------------------------------------------

void Produtela::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && comum::programa().PrincipalCarregado)
        Ativando();
}

void Produtela::showEvent(QShowEvent* evento) {
    comum::JanelaPrincipal::showEvent(evento);
    // Showing the window is its first activation, also where no window manager activates it.
    if (comum::programa().PrincipalCarregado && Encontrados < 0) Ativando();
}

void Produtela::posicionaBarras() {
    // Laid over the panels as they stand: the warning over the hint panel, the progress bar over
    // the stretch that ends where the record counter begins (never over the counter).
    const auto* dica = Status()->findChild<QLabel*>(QStringLiteral("Painel1"));
    const auto* contador = Status()->findChild<QLabel*>(QStringLiteral("Painel3"));
    const int fim = contador ? contador->x() - 2 : Status()->width() - comum::EmPixels(4500);
    const int inicio = dica ? dica->x() : 0;
    const int largura = std::min(comum::EmPixels(2000), std::max(0, fim - inicio));
    const int topo = 2;
    const int altura = std::max(8, Status()->height() - 4);
    barraProgressao_->setGeometry(fim - largura, topo, largura, altura);
    barraAviso_->setGeometry(inicio, topo, std::max(0, fim - largura - inicio), altura);
}

void Produtela::Ativando() {
    posicionaBarras();
    barraProgressao_->hide();
    barraAviso_->clear();
    barraAviso_->hide();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (!pasta_->isHidden() || !linhas_->isHidden()) return;
    if (Encontrados < 0) {
        Encontrados = 0;
        pasta_->setCurrentIndex(0);
        menu_->DefineEstado(QStringLiteral("ID_DuvavozadeProdutos"), true);
    }
    // A blank company name opens the company data; a Null one does not count as blank. While
    // archive months are loaded the company data stays closed, as its tool is.
    if (TemDados(7) && !dados_[7]->BOF() && !dados_[7]->EOF()) {
        const QVariant nome = dados_[7]->valor(QStringLiteral("Nome"));
        if (!nome.isNull() && nome.toString().trimmed().isEmpty() &&
            menu_->Disponivel(QStringLiteral("ID_DadosdaEmpresa"))) {
            // Closing the dialog activates this window again; that return is no new activation, or a
            // cancelled dialog would open again and again until a name is typed.
            if (empresaPelaAtivacao_) return;
            empresaPelaAtivacao_ = true;
            CliqueFerramenta(QStringLiteral("ID_DadosdaEmpresa"));
            QTimer::singleShot(0, this, [this] { empresaPelaAtivacao_ = false; });
        }
    }
}

void Produtela::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    Refrescando();
    if (barraProgressao_) posicionaBarras();
}

bool Produtela::eventFilter(QObject* objeto, QEvent* evento) {
    // A run may show the progress bar before any resize laid it out.
    if (objeto == barraProgressao_ && evento->type() == QEvent::Show) posicionaBarras();
    auto* w = qobject_cast<QWidget*>(objeto);
    // The window's own controls: not its menu bar, bands or pop-ups.
    const bool nossa = w && (w == this || w == central_ || central_->isAncestorOf(w));
    if (nossa && evento->type() == QEvent::ContextMenu) {
        // The right button opens the window's pop-up over any control: a label or a panel gives
        // itself for "O que é isto?", the bare window its active control.
        QWidget* controle = (w == this || w == central_) ? QApplication::focusWidget() : w;
        MenuBotao(controle);
        return true;
    }
    // What's-this over any control, the bands' buttons too, is the base window's.
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

bool Produtela::podeFechar() {
    comum::Programa& p = comum::programa();
    if (!p.EstaInserindo && !p.EstaAlterando) return true;
    if (catalogo_ && catalogo_->PodeFechar()) return true;
    // The switch waits for another close.
    p.ModuloEscolhido = 0;
    ModuloEscolhido = 0;
    return false;
}

void Produtela::fechando() {
    for (auto& d : dados_)
        d.reset();
}

} // namespace produtos
