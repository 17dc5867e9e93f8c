// The cash book's entry: the list's columns and the day drawn, the entry shown, the category
// boxes, insert, alter, the save check, save, cancel and delete. Entries are read, written and
// deleted by core (LivroCaixa); every message is shown once its call, and so its transaction,
// has ended.
#include "Livro.h"
#include "ui/CampoData.h"
#include "accounts/core/PlanoContas.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/ImpressaoDocumento.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/VB.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

namespace caixa {

namespace {

namespace vb = comum::vb;

const QString FormatoValor = QStringLiteral("##,##0.00");
const QString FormatoData = QStringLiteral("dd-mm-yyyy");

bool Editando() {
    return comum::programa().Editando();
}

// Enter in a kind option is swallowed and moves on as Tab does.
class EnterComoTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(objeto, &tab);
        return true;
    }
};

// The kind shown without the click handler running: only the user's choice refills the groups.
void MarcaTipo(Livro& j, bool entrada) {
    QRadioButton* r = j.TipoOperacao(entrada ? 0 : 1);
    if (!r) return;
    const QSignalBlocker bloqueio(r);
    r->setChecked(true);
}

void EscreveSaldos(Livro& j) {
    j.SaldosDoDia = Saldos(j.banco(), j.VisaoAtual(), j.SaldoInicial, j.DiaAtual);
    if (j.ValorInicial()) j.ValorInicial()->DefineValor(j.SaldosDoDia.Inicio);
    if (j.ValorFinal()) j.ValorFinal()->DefineValor(j.SaldosDoDia.Final);
}

// The row of the day list holding that entry; -1 when none does.
int LinhaDoCodigo(const Livro& j, qint64 codigo) {
    for (int i = 0; i < j.DiaLista.Linhas.size(); ++i)
        if (j.DiaLista.Linhas.at(i).Codigo == codigo) return i;
    return -1;
}

// The groups of a kind, in table order, into the group box's list; both boxes emptied.
void PreencheGrupos(Livro& j, qint64 categoria0) {
    for (int i = 1; i <= 2; ++i) {
        if (comum::CaixaEntrada* c = j.TextoC(i)) {
            c->Limpa();
            c->DefineTexto(QString());
        }
    }
    if (!j.TextoC(1)) return;
    QStringList nomes;
    try {
        for (const contas::ContaNivel& g : contas::SetoresDaFamilia(j.banco(), categoria0))
            nomes << g.Nome;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(categoria0 == 1 ? QStringLiteral("PreenchendoCredito") : QStringLiteral("PreenchendoDebito"),
                          e.descricao(), e.numero());
    }
    j.TextoC(1)->Preenche(nomes);
}

} // namespace

void Livro::ligaCampos() {
    for (int i = 0; i <= 3; ++i) {
        comum::CaixaEntrada* c = TextoC(i);
        if (!c) continue;
        connect(c, &comum::CaixaEntrada::ganhouFoco, this, [this, i] {
            if (!Editando()) return;
            comum::CaixaEntrada* caixa = TextoC(i);
            if (i == 0 && caixa->Texto().isEmpty()) caixa->DefineTexto(comum::Format(DiaAtual, FormatoData));
            // After the box's own focus handling, which places the cursor where the mouse was.
            QTimer::singleShot(0, this, [] { comum::SelecionaTexto(); });
        });
    }
    if (TextoC(3)) TextoC(3)->DefineMaximo(TamanhoHistorico);

    // A group picked: its accounts, looked up among the groups of the entry's kind only.
    if (TextoC(1))
        connect(TextoC(1), &comum::CaixaEntrada::escolheu, this, [this] {
            if (!Editando()) return;
            comum::CaixaEntrada* conta = TextoC(2);
            conta->DefineTexto(QString());
            conta->Limpa();
            // No account of the group shown before may be picked under another group's name.
            GrupoEscolhido = 0;
            CategoriaEscolhida = 0;
            QStringList nomes;
            try {
                const bool entrada = TipoOperacao(0) && TipoOperacao(0)->isChecked();
                if (const auto g = GrupoDoTipo(banco(), entrada, TextoC(1)->Texto())) GrupoEscolhido = *g;
                if (GrupoEscolhido > 0)
                    for (const contas::ContaNivel& c : contas::FilhosDe(banco(), 2, GrupoEscolhido))
                        nomes << c.Nome;
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("TextoC_Click"), e.descricao(), e.numero());
            }
            conta->Preenche(nomes);
        });
    if (TextoC(2))
        connect(TextoC(2), &comum::CaixaEntrada::escolheu, this, [this] {
            if (!Editando()) return;
            try {
                CategoriaEscolhida = ContaDoGrupo(banco(), GrupoEscolhido, TextoC(2)->Texto());
            } catch (const comum::ErroBanco& e) {
                CategoriaEscolhida = 0;
                comum::MostraErro(QStringLiteral("TextoC_Click"), e.descricao(), e.numero());
            }
        });

    for (int i = 0; i < 2; ++i) {
        QRadioButton* r = TipoOperacao(i);
        if (!r) continue;
        r->installEventFilter(new EnterComoTab(r));
        connect(r, &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (!marcado || !Editando()) return;
            EntradaPadrao = i == 0;
            if (EntradaPadrao)
                PreenchendoCredito();
            else
                PreenchendoDebito();
        });
    }

    if (Valor())
        connect(Valor(), &comum::CampoNumero::mudou, this, [this] {
            if (Editando()) ValorDigitado = true;
        });
}

void Livro::Tabelando() {
    comum::ListaLinhas* l = Lista();
    if (!l) return;
    const auto coluna = [](const QString& titulo, int twips, Qt::Alignment alinhamento, const QString& formato,
                           bool oculta) {
        comum::ColunaLista c(titulo, comum::EmPixels(twips), alinhamento | Qt::AlignVCenter, formato, oculta);
        c.alinhamentoTitulo = Qt::AlignHCenter | Qt::AlignVCenter;
        return c;
    };
    // The amount cells are written formatted; the display format keeps them as written.
    l->DefineColunas({coluna(QStringLiteral("Data"), 1000, Qt::AlignLeft, {}, false),
                      coluna(QStringLiteral("Histórico"), 4820, Qt::AlignLeft, {}, false),
                      coluna(QStringLiteral("Saída"), 1800, Qt::AlignRight, FormatoValor, false),
                      coluna(QStringLiteral("Entrada"), 1800, Qt::AlignRight, FormatoValor, false),
                      coluna(QString(), 0, Qt::AlignLeft, {}, true), coluna(QString(), 0, Qt::AlignLeft, {}, true)});
    l->resize(comum::EmPixels(9705), l->height());
}

void Livro::PreenchendoDia() {
    comum::ListaLinhas* l = Lista();
    if (TotalDias < 1) {
        // No day in the view: nothing can be listed (the day drawn stays the last one drawn).
        EscreveSaldos(*this);
        DiaLista = {};
        if (l) l->Limpa();
        // No entry shown: the balance at the end of the day just summed.
        MostraSaldoAtual(SaldosDoDia.Final);
        return;
    }
    DiaExibido = DiaAtual;
    EscreveSaldos(*this);
    DiaLista = caixa::PreenchendoDia(banco(), VisaoAtual(), DiaAtual, CodigoAtual);
    if (!l) return;
    l->setUpdatesEnabled(false);
    l->Limpa();
    for (const LinhaDia& linha : DiaLista.Linhas)
        l->InsertRow(TextoDaLinha(linha));
    l->setUpdatesEnabled(true);
    EntradaPadrao = DiaLista.EntradaPadrao;
    if (DiaLista.Mostrar >= 0) {
        MostraLancamento(DiaLista.Mostrar);
    } else {
        // A day without an entry of the view shows none, rather than the entry of another day.
        LimpandoCampos();
        MostraSaldoAtual(SaldosDoDia.Final);
    }
}

void Livro::ExtraiDados(int Ly) {
    if (Ly < 0 || Ly >= DiaLista.Linhas.size()) return;
    // The row as read from the table: the list's two-decimal text is only for show.
    Buffer = DiaLista.Linhas.at(Ly);
}

void Livro::MostraLancamento(int Ly) {
    comum::ListaLinhas* l = Lista();
    if (!l || l->ListCount() == 0 || Ly < 0 || Ly >= l->ListCount() || Ly >= DiaLista.Linhas.size()) return;
    ExtraiDados(Ly);
    if (TextoC(0)) TextoC(0)->DefineTexto(comum::Format(Buffer.Data, FormatoData));
    DiaAtual = Buffer.Data;
    if (TextoC(3)) TextoC(3)->DefineTexto(Buffer.Historico);
    MarcaTipo(*this, Buffer.Entrada);
    if (Valor()) Valor()->DefineValor(Buffer.Valor);
    CodigoAtual = Buffer.Codigo;
    CategoriaEscolhida = Buffer.Categoria;
    NiveisEncontrando(Buffer.Categoria);
    l->DefineListIndex(Ly);
    if (QLabel* saldo = ValorSaldo(0))
        saldo->setText(TextoSaldoLinha(SaldoLinha(SaldosDoDia.Inicio, DiaLista.Linhas, Ly)));
}

void Livro::NiveisEncontrando(qint64 CodConta) {
    std::optional<contas::NomesGrupo> nomes;
    try {
        nomes = contas::NomesDoGrupo(banco(), CodConta);
    } catch (const comum::ErroBanco&) {
        // Passed over as the other steps of showing an entry: the boxes stay empty.
    }
    if (TextoC(1)) TextoC(1)->DefineTexto(nomes ? nomes->Setor : QString());
    if (TextoC(2)) TextoC(2)->DefineTexto(nomes ? nomes->Grupo : QString());
}

void Livro::PreenchendoCredito() {
    PreencheGrupos(*this, 1);
}

void Livro::PreenchendoDebito() {
    PreencheGrupos(*this, 2);
}

void Livro::LimpandoCampos() {
    for (int i = 0; i <= 3; ++i)
        if (TextoC(i)) TextoC(i)->DefineTexto(QString());
    MarcaTipo(*this, true);
    if (Valor()) Valor()->Limpa();
}

void Livro::CampoIncompleto(int& Indice) {
    Indice = -1;
    if (!TextoC(0) || !TextoC(0)->ValorData().isValid())
        Indice = 0;
    else if (!TextoC(1) || TextoC(1)->Texto().trimmed().isEmpty())
        Indice = 1;
    // An account name that names no account of the group (gone meanwhile) is as good as none.
    else if (!TextoC(2) || TextoC(2)->Texto().trimmed().isEmpty() || CategoriaEscolhida <= 0)
        Indice = 2;
    else if (!TextoC(3) || TextoC(3)->Texto().trimmed().isEmpty())
        Indice = 3;
    else if (!Valor() || Valor()->ValorMoeda().zero())
        Indice = 4;
}

bool Livro::PodeGravar() {
    if (!comum::DatasValidas(*this)) return false;
    int indice = -1;
    CampoIncompleto(indice);
    if (indice < 0) return true;
    comum::MsgBox(QStringLiteral("Preencha corretamente o formulário"), vb::Information,
                  QStringLiteral("Preenchimento Incompleto"));
    QWidget* foco = indice == 4 ? static_cast<QWidget*>(Valor()) : static_cast<QWidget*>(TextoC(indice));
    if (foco) foco->setFocus();
    return false;
}

void Livro::Inserindo() {
    comum::Programa& p = comum::programa();
    // The entry to come back to after a cancel.
    if (TotalDias < 1) CodigoAtual = 0;
    p.EstaInserindo = true;
    p.EstaAlterando = false;
    HabilitaModo(QStringLiteral("Inserir"));
    LimpandoCampos();
    MarcaTipo(*this, EntradaPadrao);
    if (EntradaPadrao)
        PreenchendoCredito();
    else
        PreenchendoDebito();
    GrupoEscolhido = 0;
    CategoriaEscolhida = 0;
    ValorDigitado = true;
    if (TextoC(0)) TextoC(0)->setFocus();
}

void Livro::Alterando() {
    comum::ListaLinhas* l = Lista();
    if (!l || l->ListCount() == 0 || DiaLista.Linhas.isEmpty()) {
        comum::MsgBox(QStringLiteral("Não tem nenhum registro"), vb::Information, QStringLiteral("Alterar"));
        return;
    }
    // The list's current row; the entry shown when none is current.
    int linha = l->ListIndex();
    if (linha < 0 || linha >= DiaLista.Linhas.size()) linha = std::max(0, LinhaDoCodigo(*this, CodigoAtual));
    // The entry as stored now: another PC may have changed or deleted it since the day was read.
    const qint64 codigo = DiaLista.Linhas.at(linha).Codigo;
    std::optional<Lancamento> lido;
    try {
        lido = LeLancamento(banco(), codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        return;
    }
    const LinhaDia& mostrada = DiaLista.Linhas.at(linha);
    if (!lido || lido->Data != mostrada.Data || lido->Historico.trimmed() != mostrada.Historico ||
        lido->Entrada != mostrada.Entrada || lido->Valor != mostrada.Valor || lido->Categoria != mostrada.Categoria) {
        // The day read again shows it as stored; a second Alterar starts from there.
        if (!lido) comum::AvisaDocumentoExcluido(QStringLiteral("registro"));
        CodigoAtual = codigo;
        if (lido) DiaAtual = lido->Data;
        OrdenarPagamentos();
        try {
            NumerandoDiario();
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        }
        if (!lido) return;
        linha = LinhaDoCodigo(*this, codigo);
        if (linha < 0) return;
    }
    ImpressaoMostrada = lido->Impressao;
    comum::MostraStatus(QStringLiteral("Alterando Registro"));
    comum::Programa& p = comum::programa();
    p.EstaInserindo = false;
    p.EstaAlterando = true;
    ExtraiDados(linha);
    if (Buffer.Entrada)
        PreenchendoCredito();
    else
        PreenchendoDebito();
    for (int i = 0; i <= 3; ++i)
        if (TextoC(i)) TextoC(i)->DefineTexto(QString());
    MostraLancamento(linha);
    HabilitaModo(QStringLiteral("Alterar"));
    // Showing the entry wrote the amount box: the stored amount stands until the user changes it.
    ValorDigitado = false;
    if (TextoC(0)) TextoC(0)->setFocus();
}

void Livro::Excluindo() {
    comum::ListaLinhas* l = Lista();
    const int linha = l ? l->ListIndex() : -1;
    if (!l || l->ListCount() == 0 || linha < 0 || linha >= DiaLista.Linhas.size()) {
        comum::MsgBox(QStringLiteral("Não tem nenhum registro"), vb::Information, QStringLiteral("Excluir"));
        LimpandoCampos();
        return;
    }
    if (!l->Selected(linha)) {
        comum::MsgBox(QStringLiteral("Selecione primeiro o lançamento"), vb::Information,
                      QStringLiteral("Selecionar lançamento"));
        return;
    }
    if (comum::MsgBox(QStringLiteral("Apaga este Registro?"), vb::YesNo | vb::Question, QStringLiteral("Excluir")) !=
        vb::Yes)
        return;
    try {
        // Gone already (another PC deleted it): the day is redrawn all the same.
        ExcluindoLancamento(banco(), DiaLista.Linhas.at(linha).Codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
        return;
    }
    l->RemoveRow(linha);
    DiaLista.Linhas.removeAt(linha);
    try {
        if (!DiaLista.Linhas.isEmpty()) {
            // The next entry of the day takes its place; the last one's predecessor when it was last.
            CodigoAtual = DiaLista.Linhas.at(std::min(linha, int(DiaLista.Linhas.size()) - 1)).Codigo;
        } else {
            CodigoAtual = 0;
            const QDate dia = DiaAposExclusao(banco(), VisaoAtual());
            if (!dia.isValid()) {
                // The day list then shows "Saldo " and the opening balance.
                LimpandoCampos();
                PosicaoDia = 0;
                TotalDias = 0;
            } else {
                PosicionaDia(dia);
            }
        }
        NumerandoDiario();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
    }
}

void Livro::Gravando(int BotaoIndice) {
    comum::Programa& p = comum::programa();
    if (!p.Editando() || (BotaoIndice != 0 && BotaoIndice != 1)) return;
    if (BotaoIndice == 0 && !PodeGravar()) return;
    comum::TocaSom(7);
    if (BotaoIndice == 0) {
        Lancamento l;
        l.Codigo = p.EstaInserindo ? 0 : CodigoAtual;
        l.Categoria = CategoriaEscolhida;
        l.Historico = TextoC(3)->Texto();
        l.Entrada = TipoOperacao(0)->isChecked();
        l.Valor = Valor()->ValorMoeda();
        l.Data = TextoC(0)->ValorData();
        if (!p.EstaInserindo) l.Impressao = ImpressaoMostrada;
        comum::Conferencia conferencia = comum::Conferencia::Igual;
        qint64 gravado = 0;
        try {
            gravado = GravandoLancamento(banco(), l, p.EstaInserindo || ValorDigitado, &conferencia);
        } catch (const comum::ErroBanco& e) {
            // Nothing was written: the edit stays open for a correction or a cancel.
            comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
            return;
        }
        EstaCancelando = false;
        if (conferencia != comum::Conferencia::Igual) {
            // Nothing written: the edit ends on the day read again, the entry as stored now.
            comum::AvisaConferencia(conferencia, QStringLiteral("registro"));
        } else {
            CodigoAtual = gravado;
            DiaAtual = l.Data;
        }
    } else {
        EstaCancelando = true;
        // An empty book: the day list below writes "Diário 0/0" and "Saldo " with the opening balance.
        if (p.EstaInserindo && TotalDias == 0) PosicaoDia = 0;
        DiaExibido = QDate();
        Cancelando();
    }
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    HabilitaModo(QStringLiteral("Visualizar"));
    comum::MostraStatus(QString());
    try {
        // The day list sums the day's balances itself.
        if (!EstaCancelando) OrdenarPagamentos();
        NumerandoDiario();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
    }
    EstaCancelando = false;
}

void Livro::OrdenarPagamentos() {
    try {
        PosicionaDia(DiaAtual);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Ordenar Nomes"), e.descricao(), e.numero());
    }
}

void Livro::Cancelando() {
    comum::ListaLinhas* l = Lista();
    if (!l || l->ListCount() == 0) {
        LimpandoCampos();
        return;
    }
    // The entry shown before the edit; the row last picked when it is no longer listed.
    int linha = LinhaDoCodigo(*this, CodigoAtual);
    if (linha < 0) linha = LinhaClicada >= 0 && LinhaClicada < l->ListCount() ? LinhaClicada : 0;
    MostraLancamento(linha);
}

} // namespace caixa
