// The register's entry frame: the kind and its defaults, the row shown and read, the category boxes,
// insert, alter, save, delete and cancel. The movement is saved and deleted by the core
// (MovimentoBanco) in one transaction with its balances; every message is shown outside it.
#include "Transacao.h"
#include "bank/core/CategoriasBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "bank/core/SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/ImpressaoDocumento.h"
#include "core/LinhasEditaveis.h"
#include "core/Numeracao.h"
#include "core/Programa.h"
#include "ui/CampoData.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace banco {

namespace {

namespace vb = comum::vb;

const QString FormatoData = QStringLiteral("dd-mm-yyyy");

QString TextoData(const QDate& data) {
    return data.isValid() ? comum::Format(data, FormatoData) : QString();
}

bool Editando() {
    return comum::programa().Editando();
}

void FimDaEdicao(Transacao& j) {
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = false;
    j.HabilitaCheque(false);
    j.Lista()->DefineSomenteLeitura(false);
}

Operacao TipoDaJanela(const Transacao& j) {
    return OperacaoDe(std::max(0, j.TipoEscolhido()));
}

// The group list of the family. The account list belonged to a group of the last load: it goes.
// Showing a movement passes over a failure, as its other steps; a kind chosen reports it.
void CarregaFamilia(Transacao& j, Familia familia, bool relata) {
    QStringList setores;
    try {
        setores = SetoresDaFamilia(j.banco(), familia);
    } catch (const comum::ErroBanco& e) {
        if (relata)
            comum::MostraErro(familia == Familia::Receitas ? QStringLiteral("PreenchendoCredito")
                                                           : QStringLiteral("PreenchendoDebito"),
                              e.descricao(), e.numero());
    }
    j.TextoC(4)->Limpa();
    j.TextoC(4)->Preenche(setores);
    j.TextoC(5)->Limpa();
}

// Only a cheque's marks and pay date are the user's; the other kinds are reconciled when typed.
void TravaMarcas(Transacao& j, bool livres) {
    for (int i = 0; i < 3; ++i)
        j.Checa(i)->setEnabled(livres);
    j.TextoC(3)->DefineTravada(!livres);
}

// The kind shown without the choice's handling: the family's groups and the marks' state only.
void MarcaTipo(Transacao& j, Operacao tipo, bool relata = false) {
    QRadioButton* r = j.TipoOperacao(static_cast<int>(tipo));
    {
        const QSignalBlocker bloqueio(r);
        r->setChecked(true);
    }
    CarregaFamilia(j, FamiliaDe(tipo), relata);
    TravaMarcas(j, MarcasLivres(tipo));
}

// The group and account category names of a stored code; empty boxes when it cannot be read.
void NiveisEncontrando(Transacao& j, qint64 codigo) {
    NomesCategoria nomes;
    try {
        nomes = banco::NiveisEncontrando(j.banco(), codigo);
    } catch (const comum::ErroBanco&) {
        // Skipped, as every step of showing a movement.
    }
    j.TextoC(4)->DefineTexto(nomes.Setor);
    j.TextoC(5)->DefineTexto(nomes.Categoria);
}

// The fields of a row read by ExtraiCheque into the frame.
void MostraCampos(Transacao& j, const LinhaBanco& l) {
    MarcaTipo(j, l.Tipo);
    j.TextoC(0)->DefineTexto(l.NumCheque);
    j.TextoC(1)->DefineTexto(TextoData(l.DataEmissao));
    j.TextoC(2)->DefineTexto(l.Favorecido.trimmed());
    j.TextoC(3)->DefineTexto(TextoData(l.DataPagamento));
    j.VrCheque()->DefineValor(l.Valor);
    j.TextoC(6)->DefineTexto(l.Historico.trimmed());
    j.Checa(0)->setChecked(l.Conciliado);
    j.Checa(1)->setChecked(l.Nominal);
    j.Checa(2)->setChecked(l.Cruzado);
    j.CodigoContaAtual = l.CodigoConta;
    j.CodigoAtual = l.Codigo;
    NiveisEncontrando(j, l.CodigoConta);
}

// The list row holding that movement; -1 when none does.
int LinhaDoCodigo(const Transacao& j, qint64 codigo) {
    for (int i = 0; i < j.Linhas.size(); ++i)
        if (j.Linhas.at(i).Codigo == codigo) return i;
    return -1;
}

// The row the user has selected; -1 when none is.
int LinhaSelecionada(const Transacao& j) {
    const int linha = j.Lista()->ListIndex();
    if (linha < 0 || linha >= j.Linhas.size() || !j.Lista()->Selected(linha)) return -1;
    return linha;
}

// The box CampoFaltando names (a TextoC index, or 9 for the value box) gets the focus and the
// message; the edit goes on.
void AvisaFalta(Transacao& j, int campo) {
    QWidget* caixa = campo == 9 ? static_cast<QWidget*>(j.VrCheque()) : j.TextoC(campo);
    caixa->setFocus();
    comum::MsgBox(comum::TextoFaltaCompletar(), vb::Information, TituloFaltaCompletar());
}

} // namespace

void Transacao::ligaCampos() {
    // Longer texts would not fit their columns.
    TextoC(0)->DefineMaximo(TamanhoNumCheque);
    TextoC(2)->DefineMaximo(TamanhoFavorecido);
    TextoC(4)->DefineMaximo(TamanhoNomeCategoria);
    TextoC(5)->DefineMaximo(TamanhoNomeCategoria);
    TextoC(6)->DefineMaximo(TamanhoHistorico);

    for (int i = 0; i <= 6; ++i) {
        connect(TextoC(i), &comum::CaixaEntrada::ganhouFoco, this, [this, i] {
            // An emptied issue date comes back as the last one left in the box.
            if (i == 1 && Editando() && TextoC(1)->Texto().trimmed().isEmpty())
                TextoC(1)->DefineTexto(DataLembrada.isEmpty() ? TextoData(comum::Hoje()) : DataLembrada);
            // After the box's own focus handling, which places the cursor where the mouse was.
            QTimer::singleShot(0, this, [] { comum::SelecionaTexto(); });
        });
    }
    connect(TextoC(1), &comum::CaixaEntrada::perdeuFoco, this, [this] {
        const QDate data = TextoC(1)->ValorData();
        if (Editando() && data.isValid()) DataLembrada = TextoData(data);
    });

    // A group picked: its account categories, the group looked up within the movement's family.
    connect(TextoC(4), &comum::CaixaEntrada::escolheu, this, [this] {
        if (!Editando()) return;
        TextoC(5)->DefineTexto(QString());
        TextoC(5)->Limpa();
        QStringList categorias;
        try {
            categorias = CategoriasDoSetor(banco(), FamiliaDe(TipoDaJanela(*this)), TextoC(4)->Texto());
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("TextoC_Click"), e.descricao(), e.numero());
        }
        TextoC(5)->Preenche(categorias);
    });

    // A click on the kind already chosen is no change of kind: what was typed stays. The kind
    // before the click is taken on the press, which a mouse, Space and the arrows all give first.
    auto anterior = std::make_shared<int>(-1);
    for (int i = 0; i < 4; ++i) {
        connect(TipoOperacao(i), &QRadioButton::pressed, this, [this, anterior] { *anterior = TipoEscolhido(); });
        connect(TipoOperacao(i), &QRadioButton::clicked, this, [this, i, anterior] {
            if (Editando() && i != *anterior) EscolheTipo(i);
        });
    }
}

void Transacao::MostrarCheque(int Ly) {
    if (Ly < 0 || Ly >= Linhas.size()) return;
    ExtraiCheque(Ly);
    MostraCampos(*this, Extraida);
    Menu()->Habilita(QStringLiteral("ID_Imprimircheque"), Extraida.Tipo == Operacao::Cheque);
    LinhaAtual = Ly;
    if (!ModoSelecao) Lista()->DefineListIndex(Ly);
}

void Transacao::ExtraiCheque(int Ly) {
    if (Ly < 0 || Ly >= Linhas.size()) return;
    Extraida = Linhas.at(Ly);
}

void Transacao::PreenchendoLancamento(int Tipo) {
    const PadraoOperacao p = PadraoDaOperacao(OperacaoDe(Tipo), comum::Hoje(), DescricaoConta);
    VrCheque()->Limpa();
    if (p.LimpaNumero) TextoC(0)->DefineTexto(QString());
    DataLembrada = TextoData(p.DataEmissao);
    TextoC(1)->DefineTexto(TextoData(p.DataEmissao));
    TextoC(2)->DefineTexto(p.Favorecido);
    TextoC(3)->DefineTexto(TextoData(p.DataPagamento));
    TextoC(4)->DefineTexto(p.Setor);
    TextoC(5)->DefineTexto(p.Categoria);
    TextoC(6)->DefineTexto(p.Historico);
    Checa(0)->setChecked(p.Conciliado);
    Checa(1)->setChecked(p.Nominal);
    Checa(2)->setChecked(p.Cruzado);
    TravaMarcas(*this, p.MarcasLivres);
}

void Transacao::EscolheTipo(int Tipo) {
    const Operacao tipo = OperacaoDe(Tipo);
    if (tipo != Operacao::Cheque) {
        // Set aside once, on leaving the cheque: a second kind away from it keeps the number.
        if (!TextoC(0)->Texto().isEmpty()) NumeroGuardado = TextoC(0)->Texto();
        TextoC(0)->DefineTexto(QString());
    } else if (comum::programa().EstaInserindo) {
        try {
            ProximoNumero = ProximoCheque(banco(), CodigoBanco());
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("TipoOperacao_Click"), e.descricao(), e.numero());
        }
        TextoC(0)->DefineTexto(ProximoNumero);
    } else {
        TextoC(0)->DefineTexto(NumeroGuardado);
    }
    MarcaTipo(*this, tipo, true);
    PreenchendoLancamento(Tipo);
}

void Transacao::Inserindo() {
    LinhaAtual = LinhaSelecionada(*this);
    comum::programa().EstaInserindo = true;
    comum::programa().EstaAlterando = false;
    HabilitaCheque(true);
    LimpandoLancamento();
    CodigoAtual = 0;
    CodigoContaAtual = 0;
    NumeroGuardado.clear();
    try {
        ProximoNumero = ProximoCheque(banco(), CodigoBanco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
    }
    TextoC(0)->DefineTexto(ProximoNumero);
    Lista()->DefineSomenteLeitura(true);
    MarcaTipo(*this, Operacao::Cheque, true);
    PreenchendoLancamento(static_cast<int>(Operacao::Cheque));
    TipoOperacao(0)->setFocus();
}

namespace {

// The view and the balances read again after another PC's change refused a save or an alteration,
// on the movement shown when it is still listed.
void Relendo(Transacao& j, qint64 codigo) {
    FimDaEdicao(j);
    j.Visualizando(j.VisaoAtual);
    try {
        const LegendasSaldo l = LegendasDaConta(j.banco(), j.CodigoBanco());
        j.MostraSaldos(l.Atual, l.Banco);
    } catch (const comum::ErroBanco&) {
        // The balances stay as shown; the next activation reads them.
    }
    int linha = LinhaDoCodigo(j, codigo);
    if (linha < 0 && !j.ListaInteira) {
        // The movement may lie past the first rows.
        j.CompletaLista();
        linha = LinhaDoCodigo(j, codigo);
    }
    if (linha >= 0)
        j.MostrarCheque(linha);
    else if (!j.Linhas.isEmpty())
        j.MostrarCheque(0);
}

} // namespace

void Transacao::Alterando() {
    const int linha = LinhaSelecionada(*this);
    if (Linhas.isEmpty() || linha < 0) return;
    if (ContaSumiu()) return;
    // The movement as stored now, with the fingerprint the save checks.
    const qint64 codigo = Linhas.at(linha).Codigo;
    MovimentoLido lido;
    try {
        lido = LeParaAlterar(banco(), CodigoBanco(), codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        return;
    }
    if (!lido.linha) {
        comum::AvisaDocumentoExcluido(QStringLiteral("registro"));
        Relendo(*this, codigo);
        return;
    }
    PoeLinha(linha, *lido.linha);
    ImpressaoMostrada = lido.impressao;
    LinhaAtual = linha;
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = true;
    HabilitaCheque(true);
    ExtraiCheque(linha);
    TextoC(4)->DefineTexto(QString());
    TextoC(5)->DefineTexto(QString());
    MostraCampos(*this, Extraida);
    NumeroGuardado = Extraida.NumCheque;
    Lista()->DefineSomenteLeitura(true);
    TipoOperacao(static_cast<int>(Extraida.Tipo))->setFocus();
}

void Transacao::Gravando() {
    comum::Programa& p = comum::programa();
    if (!p.Editando()) return;
    // A date typed that is no date would be stored as none: said, and the edit stays open.
    if (!comum::DatasValidas(*this)) return;
    int falta = -1;
    CampoFaltando(falta);
    if (falta >= 0) {
        AvisaFalta(*this, falta);
        return;
    }
    // A new movement's row goes after every row of the view, so the view is read whole first;
    // read after the save, it would hold the new row already.
    if (p.EstaInserindo) CompletaLista();
    Movimento m = LancamentoDigitado();
    m.Codigo = p.EstaInserindo ? 0 : CodigoAtual;
    if (!p.EstaInserindo) m.Impressao = ImpressaoMostrada;
    const NomesCategoria nomes = CategoriasDigitadas();
    ResultadoGravacao r;
    try {
        // Said before the save's transaction opens; the save adds the group itself.
        if (PrecisaInserirSetor(banco(), FamiliaDe(m.Tipo), nomes.Setor)) comum::MsgBox(TextoInserirSetor());
        r = GravandoMovimento(banco(), m, nomes);
    } catch (const comum::ErroBanco& e) {
        // Nothing was written: the edit stays open for a correction or a cancel.
        comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
        return;
    }
    if (r.Faltando != CampoMovimento::Nenhum) {
        // The core's check has the last word; nothing was written.
        AvisaFalta(*this, r.Faltando == CampoMovimento::Valor ? 9 : static_cast<int>(r.Faltando));
        return;
    }
    if (r.ContaExcluida) {
        ContaSumiu();
        return;
    }
    if (r.Conferencia != comum::Conferencia::Igual) {
        comum::AvisaConferencia(r.Conferencia, QStringLiteral("registro"));
        Relendo(*this, m.Codigo);
        return;
    }
    const bool inserindo = p.EstaInserindo;
    FimDaEdicao(*this);
    CodigoAtual = r.Codigo;
    CodigoContaAtual = r.Categoria.CodigoConta;
    MostraSaldos(r.LegendaAtual, r.LegendaBanco);

    std::optional<LinhaBanco> linha;
    bool lida = true;
    try {
        linha = LeLinha(banco(), CodigoBanco(), r.Codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
        lida = false;
    }
    int mostrar = -1;
    if (!inserindo) mostrar = LinhaDoCodigo(*this, r.Codigo);
    if (linha) {
        mostrar = PoeLinha(mostrar, *linha);
    } else if (lida && mostrar >= 0) {
        // Saved, yet no longer a row of this account's register.
        TiraLinha(mostrar);
        mostrar = -1;
    }
    if (mostrar >= 0)
        MostrarCheque(mostrar);
    else
        Cancelando();
    if (r.NumeroTrocado)
        comum::MsgBox(comum::TextoNumeroTrocado(m.NumCheque.trimmed(), r.NumCheque, r.NumeroDestaConexao),
                      vb::OKOnly | vb::Information, QStringLiteral("Número do cheque"));
}

void Transacao::Excluindo() {
    if (Linhas.isEmpty()) return;
    // The row selected; the movement last shown when none is.
    int linha = LinhaSelecionada(*this);
    if (linha < 0) linha = LinhaDoCodigo(*this, CodigoAtual);
    if (linha < 0) return;
    if (comum::MsgBox(TextoExclusao(), vb::YesNo | vb::Question | vb::DefaultButton2, TituloExclusao()) != vb::Yes)
        return;
    ResultadoExclusao r;
    try {
        // A movement already deleted elsewhere moves no balance; its row goes all the same.
        r = ExcluindoMovimento(banco(), Linhas.at(linha).Codigo, CodigoBanco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo"), e.descricao(), e.numero());
        return;
    }
    TiraLinha(linha);
    MostraSaldos(r.LegendaAtual, r.LegendaBanco);
    if (!Linhas.isEmpty()) {
        MostrarCheque(0);
    } else {
        LimpandoLancamento();
        CodigoAtual = 0;
        LinhaAtual = -1;
    }
}

void Transacao::Cancelando() {
    FimDaEdicao(*this);
    if (Linhas.isEmpty()) {
        LimpandoLancamento();
        return;
    }
    // The movement shown before the edit.
    MostrarCheque(LinhaAtual >= 0 && LinhaAtual < Linhas.size() ? LinhaAtual : 0);
}

} // namespace banco
