// The record display, the navigation, the field events, and the save and cancel of the window.
#include "AlmoxaForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/ImpressaoDocumento.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/TeclaEnter.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

namespace almox {

namespace {

comum::BancoDados& banco() {
    return *comum::programa().banco;
}

QString DataDeHoje() {
    return comum::Format(comum::Hoje(), QStringLiteral("dd-mm-yyyy"));
}

} // namespace

// The record being typed lives in the fields until the save or the cancel: nothing is kept aside.
struct AlmoxaForm::Edicao {};

void AlmoxaForm::ApagaEdicao::operator()(Edicao* e) const {
    delete e;
}

void AlmoxaForm::ligaCampos() {
    edicao_.reset(new Edicao);
    // Entry boxes, the date fields among them (their editor is a line edit), are selected on entry
    // while a record is inserted or altered; the notes box keeps its caret.
    comum::DefineSelecaoEmTodoEstado(false);
    comum::DefineClassesSelecao(
        {comum::ClasseCampo::AeEntryBox, comum::ClasseCampo::TDBMask, comum::ClasseCampo::TextBox});

    // Enter on a condition option moves on to the next field, as Tab would.
    for (QRadioButton* o : opcao_) {
        new comum::GanchoTecla(o, [o](int& codigo) {
            if (codigo != 13) return;
            codigo = 0;
            QCoreApplication::postEvent(o, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        });
    }
    for (int i = 0; i < 4; ++i)
        connect(texto_[size_t(i)], &comum::CaixaEntrada::ganhouFoco, this, [this, i] { Texto_GotFocus(i); });
    for (int i = 0; i < 5; ++i)
        connect(textoC_[size_t(i)], &comum::CaixaEntrada::ganhouFoco, this, [this, i] { TextoC_GotFocus(i); });
    connect(textoC_[0], &comum::CaixaEntrada::escolheu, this, [this] { TextoC_Escolheu(0); });
}

// ---- Counter and display ------------------------------------------------------------------------

void AlmoxaForm::NumerandoRegistro() {
    Estado& e = estado();
    const int v = e.PastaAtual;
    const bool navegando = botoes_ && botoes_->MovimentoVisivel();
    // A new record has its own counter, written by the insert.
    if (!Estado::Incluindo() && navegando) Status()->defineTexto(3, TextoRegistro(v));
    if (navegando) botoes_->HabilitaPorPosicao(e.PosicaoAtual(v), e.NumRegistros(v));
    MostraRegistro();
}

void AlmoxaForm::MostraRegistro() {
    LimpandoCampos();
    const int v = estado().PastaAtual;
    Registro r;
    try {
        r = almox::MostraRegistro(banco(), v);
    } catch (const comum::ErroBanco&) {
        // A row that cannot be read shows nothing; the fields stay cleared.
        return;
    }
    if (r.codigo == 0) return;
    switch (v) {
    case Ferramentas:
        texto_[0]->DefineTexto(r.nome);
        texto_[1]->DefineTexto(r.patrimonio);
        texto_[2]->DefineTexto(r.dataCompra);
        if (r.estado >= 0 && r.estado < 3) opcao_[size_t(r.estado)]->setChecked(true);
        anotacao_->setPlainText(r.anotacoes);
        texto_[3]->DefineTexto(r.local);
        break;
    case Funcionarios:
        textoF_->DefineTexto(r.nome);
        break;
    case EmUso:
        textoC_[0]->DefineTexto(r.nome);
        textoC_[1]->DefineTexto(r.patrimonio);
        textoC_[2]->DefineTexto(r.funcionario);
        textoC_[3]->DefineTexto(r.dataRetirada);
        textoC_[4]->DefineTexto(r.dataEntrega);
        funciona_->setChecked(r.funcionando);
        break;
    default:
        break;
    }
}

void AlmoxaForm::LimpandoCampos() {
    switch (estado().PastaAtual) {
    case Ferramentas:
        for (comum::CaixaEntrada* t : texto_)
            t->DefineTexto({});
        anotacao_->clear();
        opcao_[0]->setChecked(true);
        break;
    case Funcionarios:
        textoF_->DefineTexto({});
        break;
    case EmUso:
        for (comum::CaixaEntrada* t : textoC_)
            t->DefineTexto({});
        funciona_->setChecked(false);
        break;
    default:
        break;
    }
}

// ---- Navigation ---------------------------------------------------------------------------------

void AlmoxaForm::Movimento_Click(int indice) {
    comum::TocaSom(7);
    const int v = estado().PastaAtual;
    if (estado().NumRegistros(v) < 1) return;
    try {
        almox::Movimento(v, indice);
    } catch (const comum::ErroBanco&) {
        // The move that failed leaves the record where it was; the display shows it again.
    }
    NumerandoRegistro();
}

// ---- Field events -------------------------------------------------------------------------------

namespace {

// After the box's own focus handling, which puts the caret where the mouse was.
void SelecionaAoFocar(QObject* contexto) {
    comum::SelecionaTexto();
    QTimer::singleShot(0, contexto, [] { comum::SelecionaTexto(); });
}

} // namespace

void AlmoxaForm::Texto_GotFocus(int indice) {
    if (indice == 2 && texto_[2]->Texto().isEmpty()) texto_[2]->DefineTexto(DataDeHoje());
    SelecionaAoFocar(this);
}

void AlmoxaForm::TextoC_GotFocus(int indice) {
    if ((indice == 3 || indice == 4) && textoC_[size_t(indice)]->Texto().isEmpty())
        textoC_[size_t(indice)]->DefineTexto(DataDeHoje());
    SelecionaAoFocar(this);
}

void AlmoxaForm::TextoC_Escolheu(int indice) {
    if (indice != 0) return;
    const int k = textoC_[0]->Selecionado();
    textoC_[1]->DefineTexto(k < 1 ? QString() : DadoItem(textoC_[0], k));
}

// ---- Save and cancel ----------------------------------------------------------------------------

namespace {

int EstadoDasOpcoes(const std::array<QRadioButton*, 3>& opcoes) {
    for (int i = 0; i < 3; ++i) {
        if (opcoes[size_t(i)]->isChecked()) return i;
    }
    return 0;
}

} // namespace

void AlmoxaForm::Gravando(int BotaoIndice) {
    comum::TocaSom(7);
    Estado& e = estado();
    const int v = e.PastaAtual;
    if (v < 0 || v >= NumVisoes) return;

    const auto voltaAVisualizar = [this] {
        Estado::Incluindo() = false;
        Estado::Alterando() = false;
        menu_->MostraBarra(QStringLiteral("Barra1"), true);
        menu_->MostraBarra(QStringLiteral("Barra2"), false);
        HabilitaModo(QStringLiteral("Visualizar"));
        MostraMovimento(true);
        OrdenarRegistros();
        NumerandoRegistro();
        RetratoAlteracao = {};
    };

    if (BotaoIndice != 0) {
        // Nothing was written: the view is read again as it stands.
        if (Estado::Incluindo() && e.NumRegistros(v) == 0) Status()->defineTexto(3, QStringLiteral("Registro 0/0"));
        voltaAVisualizar();
        return;
    }
    const qint64 codigo = Estado::Incluindo() ? 0 : e.CodigoAtual[size_t(v)];
    Resultado r;
    switch (v) {
    case Ferramentas: {
        Ferramenta f;
        f.codigo = codigo;
        f.nome = texto_[0]->Texto();
        f.patrimonio = texto_[1]->Texto();
        f.dataCompra = texto_[2]->Texto();
        f.estado = EstadoDasOpcoes(opcao_);
        f.anotacoes = anotacao_->toPlainText();
        f.ondeSeEncontra = texto_[3]->Texto();
        f.original = RetratoAlteracao;
        r = GravandoFerramenta(banco(), f);
        break;
    }
    case Funcionarios: {
        Funcionario f;
        f.codigo = codigo;
        f.nome = textoF_->Texto();
        f.nomeAnterior = e.NomeAnterior;
        f.original = RetratoAlteracao;
        r = GravandoFuncionario(banco(), f);
        break;
    }
    default: {
        Emprestimo m;
        m.codigo = codigo;
        m.ferramenta = textoC_[0]->Texto();
        m.patrimonio = textoC_[1]->Texto();
        m.funcionario = textoC_[2]->Texto();
        m.dataRetirada = textoC_[3]->Texto();
        m.dataEntrega = textoC_[4]->Texto();
        m.funcionando = funciona_->checkState() != Qt::Unchecked;
        m.original = RetratoAlteracao;
        r = GravandoEmprestimo(banco(), m);
        break;
    }
    }

    if (r.somErro) comum::TocaSom(1);
    if (!r.seleciona.isEmpty()) {
        if (const int i = textoF_->Procura(r.seleciona); i > 0) textoF_->DefineSelecionado(i);
    }
    int resposta = comum::vb::OK;
    if (!r.texto.isEmpty()) resposta = comum::MsgBox(r.texto, r.estilo, r.titulo);
    if (r.desfecho == Desfecho::Conflito) {
        comum::AvisaConferencia(r.conferencia, QStringLiteral("registro"));
        // The lists read again too: a tool another PC deleted is offered no more.
        try {
            PreencheListas(v);
        } catch (const comum::ErroBanco& erro) {
            comum::MostraErro(QStringLiteral("Gravando"), erro.descricao(), erro.numero());
        }
    }
    if (r.cancela(resposta)) {
        Gravando(1);
        return;
    }
    if (!r.fecha()) {
        // The record stays pending for a correction or a cancel.
        QWidget* foco = nullptr;
        switch (r.foco) {
        case Campo::Texto0:
            foco = texto_[0];
            break;
        case Campo::Texto1:
            foco = texto_[1];
            break;
        case Campo::Texto2:
            foco = texto_[2];
            break;
        case Campo::TextoF:
            foco = textoF_;
            break;
        case Campo::TextoC0:
            foco = textoC_[0];
            break;
        case Campo::TextoC2:
            foco = textoC_[2];
            break;
        case Campo::TextoC3:
            foco = textoC_[3];
            break;
        case Campo::TextoC4:
            foco = textoC_[4];
            break;
        case Campo::Nenhum:
            break;
        }
        if (foco) foco->setFocus();
        return;
    }

    // The lists offer what was written: a new tool or employee once more, a tool lent or returned
    // out of or back into the lending list (once: by its name and number, since numbers may be blank).
    const auto itemFerramenta = [this](const QString& texto, const QString& dado) {
        for (int i = 1; i <= textoC_[0]->Quantidade(); ++i) {
            if (textoC_[0]->Item(i) == texto && DadoItem(textoC_[0], i).compare(dado, Qt::CaseInsensitive) == 0)
                return i;
        }
        return 0;
    };
    for (const MudancaLista& m : r.listas) {
        switch (m.lista) {
        case Lista::Ferramentas:
            if (m.inclui) AdicionaItem(texto_[0], m.texto, m.dado);
            break;
        case Lista::Funcionarios: {
            const int i = textoF_->Procura(m.texto);
            if (m.inclui && i == 0) textoF_->Adiciona(m.texto);
            if (!m.inclui && i > 0) textoF_->Remove(i);
            break;
        }
        case Lista::Emprestaveis: {
            const int i = itemFerramenta(m.texto, m.dado);
            if (m.inclui && i == 0) AdicionaItem(textoC_[0], m.texto, m.dado);
            if (!m.inclui && i > 0) textoC_[0]->Remove(i);
            break;
        }
        }
    }
    if (r.refazListaFerramentas) {
        try {
            PreencheLista(texto_[0], ListaFerramentas(banco()));
        } catch (const comum::ErroBanco& erro) {
            comum::MostraErro(QStringLiteral("Gravando"), erro.descricao(), erro.numero());
        }
    }
    if (r.codigo != 0) e.CodigoAtual[size_t(v)] = r.codigo;
    voltaAVisualizar();
}

} // namespace almox
