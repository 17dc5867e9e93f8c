// Alter, view, insert, the record check, the closing question and the checks of the fixed lines.
#include "ui/Catalogo.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ExcluindoProduto.h"
#include "core/GravandoLinha.h"
#include "core/Listas.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/SqlFuncoes.h"
#include "core/Unidades.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcuraNaLista.h"
#include "ui/Produtela.h"
#include "ui/TeclaEnter.h"
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

namespace produtos {

namespace {

using comum::MsgBox;
namespace vb = comum::vb;

} // namespace

void TeclaNumerica(int& codigo, const QString& texto) {
    if (codigo == '.') codigo = ',';
    if (codigo >= 0 && codigo <= 13) return;
    if (codigo >= '0' && codigo <= '9') return;
    // The point was already turned into a comma above, so it obeys the same limit: typed into "12"
    // it enters as a comma, typed into "12,5" it is dropped.
    if (codigo == ',' && !texto.contains(QLatin1Char(','))) return;
    codigo = 0;
}

bool EhCabecalhoProduto(const QString& texto) {
    // The match is exact over nine characters, with two blanks after INSUMO and one after PRODUTO.
    // A text in another case or with other spacing counts as an ordinary entry.
    const QString inicio = texto.left(9);
    return inicio == QLatin1String("INSUMO  -") || inicio == QLatin1String("PRODUTO -");
}

// The object has no QObject parent, so whoever creates it must delete it, and janela_ is a plain
// reference that must stay valid meanwhile.
Catalogo::Catalogo(Produtela& janela) : QObject(nullptr), janela_(janela) {
    ligaCampos();
    // A field entered while editing gets its text selected; once per window.
    if (!janela_.findChild<comum::SelecaoAoFocar*>(QString(), Qt::FindDirectChildrenOnly))
        comum::SelecaoAoFocar::instala(&janela_);
}

Catalogo::~Catalogo() = default;

NovaLinha& Catalogo::DialogoNovaLinha() {
    if (!novaLinha_) {
        novaLinha_ = std::make_unique<NovaLinha>(&janela_);
        // The dialog asks back through this function, so a name is judged against the database at
        // the moment of the check, not when the dialog was created.
        novaLinha_->DefineConfereNome(
            [this](const QString& nome, bool insumo) { return PodeCriarLinha(janela_.banco(), nome, insumo); });
    }
    return *novaLinha_;
}

// ---------------------------------------------------------------------------------------------
// Alter and view

void Catalogo::Alterando() {
    comum::Programa& p = comum::programa();
    // Validate refuses to save while this flag is up, so it must be down before an edit begins.
    janela_.AtualizandoListas = false;
    int modo;
    if (Visivel(janela_.Pasta()))
        modo = 0;
    else if (Visivel(janela_.Linhas()))
        modo = 1;
    else
        return;
    janela_.ModoTela = modo;
    if (janela_.TotalPorModo[size_t(modo)] <= 0) return;
    comum::BancoDados& banco = janela_.banco();

    // The record must still be there: another PC may have deleted it since it was shown.
    qint64 codigo = 0, linha = 0;
    bool composto = false, insumo = false, existe = false;
    try {
        comum::Cursor& dados = janela_.Dados(modo);
        if (modo == 0) {
            codigo = dados.inteiro(QStringLiteral("CodigoProduto"));
            // The code comes from the list's cursor but the record is looked up in the database,
            // so an empty result means that the list still shows a record already deleted. Line
            // and composite flag are also taken from this fresh read.
            if (const std::optional<ProdutoAchado> p = ProdutoGuardado(banco, codigo)) {
                existe = true;
                linha = p->CodigoLinha;
                composto = p->Composto;
            }
        } else {
            codigo = dados.inteiro(QStringLiteral("CodigoLinha"));
            if (const std::optional<bool> i = InsumoDaLinha(banco, codigo)) {
                existe = true;
                insumo = *i;
            }
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        return;
    }
    if (!existe) {
        MsgBox(QStringLiteral("Este registro foi excluído por outro usuário."), vb::Information,
               QStringLiteral("Alterar"));
        // The flag covers the recount, so a cursor move in between reaches Validate without
        // raising a save question or shifting the position. The position restarts at 1, or at 0
        // when nothing is left, and the window stays out of edit mode.
        janela_.AtualizandoListas = true;
        janela_.TotalPorModo[size_t(modo)] = janela_.ContandoRegistros(modo);
        janela_.PosicaoModo[size_t(modo)] = janela_.TotalPorModo[size_t(modo)] > 0 ? 1 : 0;
        janela_.AtualizandoListas = false;
        if (modo == 0) {
            if (janela_.TotalPorModo[0] > 0)
                janela_.ProdutoAtual = janela_.Dados(0).inteiro(QStringLiteral("CodigoProduto"));
            janela_.MostrandoRegistro();
        } else {
            if (janela_.TotalPorModo[1] > 0)
                janela_.LinhaAtual = janela_.Dados(1).inteiro(QStringLiteral("CodigoLinha"));
            janela_.MostrandoLinha();
        }
        janela_.MostrandoPosicao();
        return;
    }
    // The edit starts from the record as stored now: the list's copy may predate another PC's save.
    if (modo == 0)
        janela_.MostrandoRegistro();
    else
        janela_.MostrandoLinha();

    comum::MostraStatus(QStringLiteral("Alterando Registro"));
    janela_.Menu()->MostraBarra(QStringLiteral("Barra1"), false);
    janela_.Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    janela_.HabilitandoNavegacao(false);
    janela_.MudandoTela(QStringLiteral("Alterar"));
    p.EstaInserindo = false;
    p.EstaAlterando = true;

    if (modo == 0) {
        CodigoProdutoAnterior = codigo;
        janela_.ProdutoAtual = codigo;
        // The stored name starts out as acceptable: unless ConferindoNome changes this verdict,
        // VerificandoRegistro goes straight to GravandoRegistro.
        SituacaoNome = -1;
        janela_.Composto()->setChecked(composto);
        LinhaProduto = linha;
        CompostoAntigo = composto;
        LinhaDaLista = linha;
        ProdutosDaLinha(linha, false);
        // The boxes are filled from the text fields of the record display, so the redisplay above
        // has to come before these copies. NomeAnterior and NomeAntigo both keep the name as it
        // was before the edit.
        NomeAnterior = janela_.Text(1)->Texto();
        janela_.NomeAntigo = NomeAnterior;
        janela_.ComboP()->DefineTexto(NomeAnterior);
        janela_.ComboU()->DefineTexto(janela_.Text(2)->Texto());
        janela_.Comb(5)->DefineTexto(janela_.Text(5)->Texto());
        NomeTravado = false;
        // The composition buttons open for a composite product alone; Visualizando disables them
        // again when the edit ends.
        for (int i = 0; i < 3; ++i)
            janela_.BotaoComp(i)->setEnabled(composto);
        try {
            // The mix is looked up by the name just copied into Comb(5), so that copy must come
            // first. A failed read is reported, but the edit stays open.
            const TracoAchado t = produtos::AchaTraco(banco, janela_.Comb(5)->Texto());
            PesoTraco = t.Peso;
            CustoTraco = t.CustoTracoUso.paraDouble();
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        }
        return;
    }

    CodigoLinhaAnterior = codigo;
    janela_.LinhaAtual = codigo;
    janela_.ComboLin()->Limpa();
    // The kind shown in ComboI decides whether input lines or product lines are listed; with
    // neither text the list stays cleared.
    const QString tipo = janela_.ComboI()->Texto().trimmed();
    if (tipo == QLatin1String("Insumo"))
        TodasAsLinhas(true, QStringLiteral("ComboLin"));
    else if (tipo == QLatin1String("Produto"))
        TodasAsLinhas(false, QStringLiteral("ComboLin"));
    NomeAnterior = janela_.TextoL(0)->Texto();
    // Set after the refill, so the box ends up with this line's own name whatever the refill left
    // in it.
    janela_.ComboLin()->DefineTexto(NomeAnterior);
    LucroRefAntigo = janela_.TextoL(1)->Texto();
    ImpostoAntigo = janela_.TextoL(2)->Texto();
    PerdaAntiga = janela_.TextoL(3)->Texto();
    janela_.Moldura()->update();
    if (insumo) {
        // A fixed input line keeps its name.
        if (codigo < 6) {
            janela_.ComboLin()->hide();
            janela_.TextoL(0)->show();
            janela_.TextoL(0)->DefineTravada(true);
            janela_.TextoL(1)->setFocus();
        }
    } else {
        janela_.ComboLin()->setFocus();
    }
}

void Catalogo::Visualizando() {
    comum::Programa& p = comum::programa();
    // The flag stays up while the records are counted and reordered, which keeps Validate from
    // asking to save or moving positions. It comes down before the record is displayed.
    janela_.AtualizandoListas = true;
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    const bool produtos = Visivel(janela_.Pasta());
    // Products take precedence, so at most one of the two flags is true. With neither view shown
    // the data is left alone, but bars and navigation are still restored below.
    const bool linhas = !produtos && Visivel(janela_.Linhas());
    try {
        if (produtos) {
            janela_.ModoTela = 0;
            janela_.TotalPorModo[0] = janela_.ContandoRegistros(0);
            // The remembered code must be in ProdutoAtual before OrdenarProdutos runs. A code of
            // 0, left by an insert begun with no current record, skips the reordering and gives
            // position 1, or 0 for an empty list.
            janela_.ProdutoAtual = CodigoProdutoAnterior;
            if (CodigoProdutoAnterior != 0 && janela_.TotalPorModo[0] > 0)
                janela_.OrdenarProdutos();
            else
                janela_.PosicaoModo[0] = janela_.TotalPorModo[0] > 0 ? 1 : 0;
        } else if (linhas) {
            janela_.ModoTela = 1;
            janela_.TotalPorModo[1] = janela_.ContandoRegistros(1);
            janela_.LinhaAtual = CodigoLinhaAnterior;
            if (CodigoLinhaAnterior != 0 && janela_.TotalPorModo[1] > 0)
                janela_.OrdenarLinhas();
            else
                janela_.PosicaoModo[1] = janela_.TotalPorModo[1] > 0 ? 1 : 0;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Visualizando"), e.descricao(), e.numero());
    }
    // Reached after a failed read too, so the user gets the viewing bar and the navigation back
    // even when the list could not be reread.
    janela_.Menu()->MostraBarra(QStringLiteral("Barra1"), true);
    janela_.Menu()->MostraBarra(QStringLiteral("Barra2"), false);
    janela_.HabilitandoNavegacao(true);
    if (produtos) {
        janela_.MostrandoPosicao();
        comum::MostraStatus(QString());
        janela_.AtualizandoListas = false;
        janela_.MostrandoRegistro();
    } else if (linhas) {
        janela_.AtualizandoListas = false;
        janela_.MostrandoLinha();
        janela_.MostrandoPosicao();
        comum::MostraStatus(QString());
    }
    janela_.AtualizandoListas = false;
    janela_.MudandoTela(QStringLiteral("Visualizar"));
    for (int i = 0; i < 3; ++i)
        janela_.BotaoComp(i)->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// New record

void Catalogo::IncluindoRegistro() {
    comum::Programa& p = comum::programa();
    int modo;
    if (Visivel(janela_.Pasta()))
        modo = 0;
    else if (Visivel(janela_.Linhas()))
        modo = 1;
    else
        return;
    janela_.ModoTela = modo;
    try {
        const bool temRegistro = janela_.TotalPorModo[size_t(modo)] > 0;
        comum::Cursor& dados = janela_.Dados(modo);
        // A cursor before the first or past the last record has no fields to read. The 0 stored in
        // that case tells Visualizando that there is no record to return to.
        const bool temAtual = temRegistro && !dados.EOF() && !dados.BOF();
        if (modo == 1) {
            CodigoLinhaAnterior = temAtual ? dados.inteiro(QStringLiteral("CodigoLinha")) : 0;
            janela_.LinhaAtual = 0; // the save gives the code
        } else {
            CodigoProdutoAnterior = temAtual ? dados.inteiro(QStringLiteral("CodigoProduto")) : 0;
            janela_.ProdutoAtual = 0;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
        // Leaving here is harmless to the display, because bars, navigation and the insert flag
        // have not been touched yet.
        return;
    }
    comum::MostraStatus(QStringLiteral("Inserindo novo registro"));
    // The number is a preview: with 12 records the status shows "Registro 13/13" while
    // TotalPorModo remains 12.
    const int n = janela_.TotalPorModo[size_t(modo)] + 1;
    janela_.Status()->defineTexto(3, QStringLiteral("Registro %1/%1").arg(n));
    janela_.HabilitandoNavegacao(false);
    janela_.Menu()->MostraBarra(QStringLiteral("Barra1"), false);
    janela_.Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    janela_.MudandoTela(QStringLiteral("Inserir"));
    p.EstaInserindo = true;
    p.EstaAlterando = false;
    NomeAnterior.clear();
    janela_.NomeAntigo.clear();
    // A new record starts without a verdict on its name. If ConferindoNome gives none by the time
    // of saving, VerificandoRegistro answers with the incorrect entry question.
    SituacaoNome = 0;
    LinhaProduto = 0;
    CompostoAntigo = false;

    if (modo == 0) {
        janela_.Lista()->Limpa();
        // The current and the original composition are reset alike, so nothing of the product
        // shown before remains in either. Both restart with one blank item, not with size zero.
        janela_.ComposicaoAtual.assign(1, ItemComposicao{});
        janela_.ComposicaoOriginal.assign(1, ItemComposicao{});
        janela_.ComboC(1)->Limpa();
        janela_.ComboP()->Limpa();
        janela_.LimpandoCampos();
        // The last new product's kind, line and composite flag; only with a kind.
        if (!UltimoTipo.isEmpty()) {
            janela_.ComboT()->DefineTexto(UltimoTipo);
            if (!UltimaLinha.isEmpty()) {
                janela_.ComboL()->DefineTexto(UltimaLinha);
                // VerificaOpcao reads the line from ComboL, so the line must be in place first; a
                // last product that was composite still gives an unchecked box when the rule
                // refuses it. setChecked does not emit clicked, and emits toggled only on a
                // change, so composto_Aplica is called directly.
                janela_.Composto()->setChecked(UltimoComposto && VerificaOpcao());
                composto_Aplica(janela_.Composto()->isChecked());
                janela_.ComboP()->show();
            }
        }
        if (janela_.Pasta()->currentIndex() != 0) janela_.Pasta()->setCurrentIndex(0);
        janela_.ComboP()->show();
        // Loads the defaults of the prefilled line; with a blank line there is nothing to look up.
        if (!janela_.ComboL()->Texto().trimmed().isEmpty()) AchaLucro(janela_.ComboL()->Texto());
        janela_.ComboT()->setFocus();
        return;
    }
    janela_.ComboI()->DefineTexto(QString());
    janela_.ComboLin()->show();
    janela_.ComboLin()->DefineSelecionado(0);
    janela_.ComboLin()->DefineTexto(QString());
    janela_.DataDuvavoza()->DefineTexto(QString());
    for (int i = 0; i < 4; ++i)
        janela_.TextoL(i)->DefineTexto(QString());
    if (!UltimoTipoLinha.isEmpty()) janela_.ComboI()->DefineTexto(UltimoTipoLinha);
    janela_.Moldura()->update();
    janela_.ComboI()->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Record check

void Catalogo::focaPrimeiraAba() {
    // Callers run this before they may move the focus to ComboL or ComboP, which would otherwise
    // receive it on a page out of sight.
    if (janela_.Pasta()->currentIndex() != 0) janela_.Pasta()->setCurrentIndex(0);
}

// A save passes the date check, then for products the name and unit checks, before anything is
// written; a cancel skips these and ends in Visualizando. Lines are settled in a branch of their
// own that returns on each path, so the code after it, including the SituacaoNome switch, deals
// with products.
void Catalogo::VerificandoRegistro(int Botao) {
    if (Botao != 0 && Botao != 1) return;
    if (Botao == 0 && !comum::DatasValidas(janela_)) return;
    const bool pasta = Visivel(janela_.Pasta());
    // Unit gate: an input with a unit its kind does not allow is never saved.
    if (Botao == 0 && pasta) {
        // The earlier verdict goes in and the new one is stored, since the switch at the end acts
        // on it. This also catches a name changed just before the save button was pressed.
        SituacaoNome = janela_.ConferindoNome(SituacaoNome);
        if (!UnidadeCorreta()) {
            VerificaUnidade();
            return;
        }
    }
    if (Visivel(janela_.Linhas())) {
        if (Botao == 1) {
            Visualizando();
            return;
        }
        comum::CaixaEntrada* nome = janela_.ComboLin();
        if (nome->Texto().trimmed().isEmpty()) {
            comum::TocaSom(1);
            if (MsgBox(QStringLiteral("O nome da Linha de Produtos\rnão pode ficar em branco!\rQuer inserir o Nome "
                                      "da Linha?"),
                       vb::YesNo, QStringLiteral("Falta Nome da Linha")) == vb::Yes)
                nome->setFocus();
            else
                Visualizando();
            return;
        }
        // An existing line goes straight to the save; the duplicate search below is for inserts,
        // as the list may well hold the altered line's own name.
        if (!comum::programa().EstaInserindo) {
            GravandoRegistro();
            return;
        }
        // The name in another letter case, or with blanks around it, is the same line.
        bool existe = false;
        // Entries count from 1, and the search covers what ComboLin holds at this moment. An entry
        // "Blocos" therefore matches a typed " blocos ".
        for (int i = 1; !existe && i <= nome->Quantidade(); ++i)
            existe = comum::ComparaPTBR(nome->Item(i).trimmed(), nome->Texto().trimmed()) == 0;
        if (existe) {
            if (MsgBox(QStringLiteral("Já existe esta Linha de Produtos!\rQuer alterar a Linha de Produtos?"),
                       vb::YesNo | vb::Information, QStringLiteral("Linha de Produtos Existente")) == vb::Yes) {
                nome->setFocus();
            } else {
                // Back on the line that bears the name.
                const bool insumo = janela_.ComboI()->Texto().trimmed() == QLatin1String("Insumo");
                const qint64 existente = achaLinha(nome->Texto(), insumo);
                // A result of 0 means that no such line was found; the line shown before the
                // insert then remains the one to return to.
                if (existente != 0) CodigoLinhaAnterior = existente;
                Visualizando();
            }
            return;
        }
        GravandoRegistro();
        return;
    }

    // Asked after the lines branch because a line has no unit. The first page is brought forward
    // before ComboU takes the focus.
    if (Botao == 0 && pasta && janela_.ComboU()->Texto().trimmed().isEmpty()) {
        janela_.Pasta()->setCurrentIndex(0);
        MsgBox(QStringLiteral("Favor preencher a unidade do produto"), vb::Question,
               QStringLiteral("Falta unidade do Produto"));
        janela_.ComboU()->setFocus();
        return;
    }
    // A blank name judged as already registered is treated as missing, so the user is asked for a
    // name and not told that an empty one exists.
    if (Botao == 0 && SituacaoNome == 1 && janela_.ComboP()->Texto().trimmed().isEmpty()) SituacaoNome = 2;
    if (Botao == 1) {
        Visualizando();
        return;
    }
    // Verdict -1 saves at once, 0 and 1 ask whether to go on editing, and 2 looks at the boxes
    // again. Another value does nothing and leaves the edit open.
    switch (SituacaoNome) {
    case -1:
        GravandoRegistro();
        break;
    case 0: {
        const int r = MsgBox(QStringLiteral("Preenchimento incorreto!\r\rTentar preencher novamente?"),
                             vb::YesNo | vb::Information, QStringLiteral("Preenchimento Incorreto"));
        focaPrimeiraAba();
        // Declining drops the edit through Visualizando. Otherwise the focus goes to the line box,
        // or to the name box when the line box is hidden.
        if (r != vb::Yes)
            Visualizando();
        else if (Visivel(janela_.ComboL()))
            janela_.ComboL()->setFocus();
        else
            janela_.ComboP()->setFocus();
        break;
    }
    case 1: {
        const QString tipo = janela_.ComboT()->Texto().trimmed();
        const int r = MsgBox(janela_.ComboP()->Texto().trimmed() +
                                 QStringLiteral(" já cadastrado!\r\rCadastra outro ") + tipo + QStringLiteral("?"),
                             vb::YesNo | vb::Information, tipo + QStringLiteral(" já Cadastrado"));
        focaPrimeiraAba();
        if (r == vb::Yes)
            janela_.ComboP()->setFocus();
        else
            Visualizando();
        break;
    }
    // This verdict can still end in a save. With a line filled in, a hidden ComboP or one holding
    // text is accepted; a visible blank ComboP asks for the name, and a visible blank ComboL asks
    // for the line.
    case 2: {
        comum::CaixaEntrada* linha = janela_.ComboL();
        comum::CaixaEntrada* nome = janela_.ComboP();
        if (Visivel(linha) && linha->Texto().trimmed().isEmpty()) {
            janela_.Pasta()->setCurrentIndex(0);
            MsgBox(QStringLiteral("Está faltando a Linha de Produtos!"), vb::Information,
                   QStringLiteral("Linha de Produto?"));
            linha->setFocus();
        } else if (Visivel(linha) && !(Visivel(nome) && nome->Texto().trimmed().isEmpty())) {
            GravandoRegistro();
        } else {
            MsgBox(QStringLiteral("Está faltando o nome do Produto!"), vb::Information,
                   QStringLiteral("Nome do Produto?"));
            nome->setFocus();
        }
        break;
    }
    default:
        break;
    }
}

bool Catalogo::PodeFechar() {
    comum::Programa& p = comum::programa();
    if (!p.EstaInserindo && !p.EstaAlterando) return true;
    if (MsgBox(QStringLiteral("Grava antes de Encerrar?"), vb::YesNo, QStringLiteral("Gravar Registro")) == vb::Yes) {
        VerificandoRegistro(0);
        // VerificandoRegistro returns no result, so success is read from the flags: if one is
        // still up, the save was held back by a check or a question, and the window must stay
        // open.
        return !p.EstaInserindo && !p.EstaAlterando;
    }
    // No: the edit is dropped; nothing of it was written.
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Moves and closes of the data

void Catalogo::Validate(int Index, int Action, bool& Save) {
    if (Index < 0 || Index > 1) return;
    // Cursor moves made by the program itself, as while lists are reread, must neither raise
    // questions nor change the counters.
    if (janela_.AtualizandoListas) {
        Save = false;
        return;
    }
    const comum::Programa& p = comum::programa();
    const bool novo = p.EstaInserindo;
    // For actions 0 to 4 the answer comes before the position changes. Accepting a new record
    // raises the total first, so with 12 records action 4 then moves to 13; declining leaves the
    // total at 12 and clears Save.
    if (Action >= 0 && Action <= 4) {
        if (Save) {
            if (novo) {
                if (MsgBox(QStringLiteral("Grava Novo Registro?"), vb::YesNo, QStringLiteral("Gravar Registro")) ==
                    vb::Yes)
                    janela_.TotalPorModo[size_t(Index)] += 1;
                else
                    Save = false;
            } else if (MsgBox(QStringLiteral("Grava Alterações?"), vb::YesNo, QStringLiteral("Alteração")) != vb::Yes) {
                Save = false;
            }
        }
        janela_.MostrandoPosicao();
    }
    // These are references, so the changes below go straight into the window's counters, and n
    // already includes a record accepted above.
    int& n = janela_.TotalPorModo[size_t(Index)];
    int& pos = janela_.PosicaoModo[size_t(Index)];
    switch (Action) {
    case 1:
        pos = 1;
        break;
    case 2:
        // Steps stop at the ends: position 1 does not fall to 0 here, and in action 3 a position
        // equal to the total stays there.
        if (pos > 1) pos -= 1;
        break;
    case 3:
        if (pos < n) pos += 1;
        break;
    case 4:
        pos = n;
        break;
    case 6:
        if (novo) n += 1;
        break;
    case 7:
        n -= 1;
        janela_.MostrandoPosicao();
        break;
    case 10:
        // The question is put when there are unsaved changes; with Save already false the user is
        // not asked.
        if (Save &&
            MsgBox(QStringLiteral("Grava antes de Encerrar?"), vb::YesNo, QStringLiteral("Gravar Registro")) != vb::Yes)
            Save = false;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The fixed lines and the essential products

int Catalogo::PodeMexerProduto() {
    try {
        qint64 codigo = janela_.ProdutoAtual;
        // During an alteration the code comes from ProdutoAtual, which Alterando set to the record
        // being edited. Otherwise the cursor's record is judged, and a cursor on no record answers
        // 0.
        if (!comum::programa().EstaAlterando) {
            comum::Cursor& dados = janela_.Dados(0);
            if (dados.EOF() || dados.BOF()) return 0;
            codigo = dados.inteiro(QStringLiteral("CodigoProduto"));
        }
        return produtos::PodeMexerProduto(janela_.banco(), codigo);
    } catch (const comum::ErroBanco&) {
        // A read that fails answers 0, as for a product no longer stored.
    }
    return 0;
}

bool Catalogo::VerificaOpcao() {
    const comum::Programa& p = comum::programa();
    // During an insert the cursor still belongs to the list and not to the product being typed, so
    // its verdict would concern the wrong record; 0 is passed instead and no read is made.
    const int podeMexer = p.EstaAlterando ? PodeMexerProduto() : 0;
    return produtos::VerificaOpcao(p.EstaInserindo, p.EstaAlterando, janela_.ComboL()->Texto(),
                                   janela_.Text(0)->Texto(), podeMexer);
}

} // namespace produtos
