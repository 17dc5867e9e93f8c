// The record area: the current account shown in the pickers or boxes, their lists filled level by
// level, the cascade of a choice while editing, and insert, alter, save and delete. The database
// side is core's (ListasContas, GravacaoContas, ExclusaoContas); every message they hand back is
// shown here once their call, and so its transaction, has ended.
#include "Contas.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ExclusaoContas.h"
#include "core/GravacaoContas.h"
#include "core/ImpressaoDocumento.h"
#include "core/ListasContas.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/TeclaEnter.h"
#include <QLineEdit>
#include <QTimer>
#include <optional>

namespace contas {

namespace {

namespace vb = comum::vb;

void Mostra(const Aviso& a) {
    comum::MsgBox(a.Texto, a.Estilo, a.Titulo);
}

// The level of the list in use: the item view is always level 4, the level view NivelAtual.
int NivelEmUso(const Contas& j) {
    return j.ListaEmUso == 0 ? 4 : j.NivelAtual;
}

// The box or picker of level i in the view in use.
comum::CaixaEntrada* Campo(const Contas& j, int i) {
    return j.ListaEmUso == 0 ? j.Combo(i) : j.Texto(i);
}

// The current account of the list in use; nullopt when the list has none.
std::optional<qint64> CodigoAtual(const Contas& j) {
    const comum::Cursor* d = j.DadosEmUso();
    if (!d || d->RecordCount() == 0 || d->BOF() || d->EOF()) return std::nullopt;
    return CodigoDaLinha(*d, NivelEmUso(j));
}

// The texts of Combo(0..ate), as shown.
QStringList TextosDosSeletores(const Contas& j, int ate) {
    QStringList t;
    for (int i = 0; i <= ate; ++i)
        t << (j.Combo(i) ? j.Combo(i)->Texto() : QString());
    return t;
}

QStringList TextosDasCaixas(const Contas& j, int ate) {
    QStringList t;
    for (int i = 0; i <= ate; ++i)
        t << (j.Texto(i) ? j.Texto(i)->Texto() : QString());
    return t;
}

void TrocaLista(comum::CaixaEntrada* c, const QStringList& nomes) {
    c->Limpa();
    c->Preenche(nomes);
}

// What is on screen for the save: the five names of the view and, while altering, the account.
ContaNaTela Tela(const Contas& j) {
    ContaNaTela t;
    t.Nivel = NivelEmUso(j);
    t.Nomes = j.ListaEmUso == 0 ? TextosDosSeletores(j, 4) : TextosDasCaixas(j, 4);
    if (comum::programa().EstaAlterando) {
        t.CodigoAlterado = CodigoAtual(j).value_or(0);
        t.Impressao = j.ImpressaoAlterada;
    }
    return t;
}

// Bands, rows and modes of an edit begun.
void EntraEdicao(Contas& j, const QString& modo) {
    j.MovimentoVisivel(false);
    if (j.Menu()) {
        j.Menu()->MostraBarra(QStringLiteral("Barra1"), false);
        j.Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    }
    j.HabilitaModo(modo);
}

} // namespace

void Contas::ligaCampos() {
    for (int i = 0; i <= 4; ++i) {
        for (comum::CaixaEntrada* c : {Combo(i), Texto(i)}) {
            if (!c) continue;
            // After the box's own focus handling, which places the cursor where the mouse was.
            connect(c, &comum::CaixaEntrada::ganhouFoco, this,
                    [this] { QTimer::singleShot(0, this, [] { comum::SelecionaTexto(); }); });
            connect(c, &comum::CaixaEntrada::teclaPressionada, this, [this](int& codigo) {
                if (codigo != 13) return;
                codigo = 0;
                focusNextPrevChild(true);
            });
        }
        // The cascade: the Item picker's choice changes nothing below it.
        if (i < 4 && Combo(i)) {
            connect(Combo(i), &comum::CaixaEntrada::escolheu, this, [this, i] {
                const comum::Programa& p = comum::programa();
                const bool editando = p.EstaInserindo || p.EstaAlterando;
                if (!editando) return;
                EscolhaSeletor e;
                try {
                    e = EscolhendoNoSeletor(banco(), i, TextosDosSeletores(*this, i), editando);
                } catch (const comum::ErroBanco& erro) {
                    comum::MostraErro(QStringLiteral("Combo_Click"), erro.descricao(), erro.numero());
                    return;
                }
                if (!e.Age) return;
                Modo = e.Modo;
                for (int k = e.Limpa; k <= 4; ++k) {
                    Combo(k)->Limpa();
                    Combo(k)->DefineTexto(QString());
                }
                if (e.Lista.Muda && e.Limpa <= 4) TrocaLista(Combo(e.Limpa), e.Lista.Nomes);
                if (e.Lista.Mensagem) Mostra(*e.Lista.Mensagem);
            });
        }
    }
}

void Contas::MostrandoRegistro() {
    const comum::Cursor* d = DadosEmUso();
    if (!d || d->RecordCount() == 0) return;
    const int nivel = NivelEmUso(*this);
    const QStringList nomes = NomesDaLinha(*d, nivel);
    // The level view never fills the Item box.
    const int ultimo = ListaEmUso == 0 ? 4 : 3;
    for (int i = 0; i <= ultimo; ++i) {
        comum::CaixaEntrada* c = Campo(*this, i);
        if (!c) continue;
        c->DefineTexto(i < nomes.size() ? nomes[i] : QString());
        // A long name shows its beginning.
        c->editor()->setCursorPosition(0);
    }
}

void Contas::PreencherCombo(int n) {
    if (n < 0 || n > 4 || !Combo(n)) return;
    ListaSeletor lista;
    if (n == 0) {
        lista = NomesCategorias(banco());
    } else {
        comum::CaixaEntrada* acima = Combo(n - 1);
        const int pos = Encontrar(acima, acima->Texto().trimmed());
        if (pos == 0) {
            // The parent shown is none of its own list's entries: nothing to list under it.
            Combo(n)->Limpa();
            return;
        }
        acima->DefineSelecionado(pos);
        lista = contas::PreencherCombo(banco(), n, TextosDosSeletores(*this, n - 1));
    }
    if (lista.Muda) TrocaLista(Combo(n), lista.Nomes);
    if (lista.Mensagem) Mostra(*lista.Mensagem);
}

void Contas::ReleCombo(int n) {
    if (n < 0 || n > 4 || !Combo(n)) return;
    try {
        ListaSeletor lista;
        if (n == 0) {
            lista = NomesCategorias(banco());
        } else {
            comum::CaixaEntrada* acima = Combo(n - 1);
            if (Encontrar(acima, acima->Texto().trimmed()) == 0) return;
            lista = contas::PreencherCombo(banco(), n, TextosDosSeletores(*this, n - 1));
        }
        if (lista.Muda) TrocaLista(Combo(n), lista.Nomes);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Listas"), e.descricao(), e.numero());
    }
}

void Contas::PreencherTexto(int L) {
    if (L < 1 || L > 3 || !Texto(L)) return;
    const ListaSeletor lista = contas::PreencherTexto(banco(), L, TextosDasCaixas(*this, L - 1));
    if (lista.Muda) TrocaLista(Texto(L), lista.Nomes);
    if (lista.Mensagem) Mostra(*lista.Mensagem);
}

namespace {

// The lists of the view refilled from the names on screen: the current level's box in the level
// view, the pickers 1 to 4 in order in the item view (each under the one above it).
void ReencheListas(Contas& j) {
    if (j.ListaEmUso == 1) {
        j.PreencherTexto(j.NivelAtual);
        return;
    }
    for (int n = 1; n <= 4; ++n)
        j.PreencherCombo(n);
}

} // namespace

void Contas::Inserindo() {
    comum::Programa& p = comum::programa();
    try {
        ReencheListas(*this);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
    }
    Status()->defineTexto(3, ContadorInsercao(TotalRegistros[size_t(ListaEmUso)]));
    comum::MostraStatus(TextoInserindo());
    EntraEdicao(*this, QStringLiteral("Inserir"));
    p.EstaInserindo = true;
    p.EstaAlterando = false;
    if (ListaEmUso == 1) {
        if (comum::CaixaEntrada* c = Texto(NivelAtual)) {
            c->DefineTexto(QString());
            c->setFocus();
        }
        return;
    }
    Combo(4)->DefineTexto(QString());
    Combo(0)->setFocus();
}

void Contas::Alterando() {
    comum::Programa& p = comum::programa();
    std::optional<Aviso> recusa;
    try {
        recusa = RecusaAlteracao(banco(), NivelEmUso(*this), TotalRegistros[size_t(ListaEmUso)], CodigoAtual(*this));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        return;
    }
    if (recusa) {
        Mostra(*recusa);
        return;
    }
    // The account as stored now: the edit starts from its stored name and keeps its fingerprint.
    const int nivel = NivelEmUso(*this);
    const qint64 codigo = CodigoAtual(*this).value_or(0);
    std::optional<ContaLida> lida;
    try {
        lida = LeParaAlterar(banco(), nivel, codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        return;
    }
    if (!lida) {
        comum::AvisaDocumentoExcluido(QStringLiteral("registro"));
        CodigoAchado = codigo;
        OrdenarContas();
        ContandoRegistros();
        return;
    }
    ImpressaoAlterada = lida->Impressao;
    if (comum::CaixaEntrada* c = Campo(*this, nivel)) c->DefineTexto(lida->Nome);
    comum::MostraStatus(TextoAlterando());
    EntraEdicao(*this, QStringLiteral("Alterar"));
    try {
        ReencheListas(*this);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
    }
    p.EstaInserindo = false;
    p.EstaAlterando = true;
    if (comum::CaixaEntrada* c = ListaEmUso == 1 ? Texto(NivelAtual) : Combo(4)) c->setFocus();
}

bool Contas::PodeGravar() {
    return !contas::PodeGravar(Tela(*this));
}

void Contas::Gravando(int Cancelar) {
    if (Cancelar == 1) {
        const bool inserindoNoVazio = comum::programa().EstaInserindo && TotalRegistros[size_t(ListaEmUso)] == 0;
        Confirmado = false;
        Saindo();
        // An empty list shows no row that could take the place of the names typed.
        if (inserindoNoVazio) LimpandoCampos();
        return;
    }
    if (Cancelar != 0) return;
    ResultadoGravacao r;
    try {
        r = contas::Gravando(banco(), Tela(*this));
    } catch (const comum::ErroBanco& e) {
        // Nothing was written: the edit stays open for a correction or a cancel.
        comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
        return;
    }
    if (r.Fim == FimGravacao::Conflito) {
        // Nothing written: the edit ends on the list read again, the account as stored now.
        comum::AvisaConferencia(r.Conferencia, QStringLiteral("registro"));
        CodigoAchado = r.CodigoAchado;
        Confirmado = true;
        Saindo();
        return;
    }
    if (!r.Confirmado()) {
        Mostra(r.Mensagem);
        return;
    }
    // A duplicate insert ends on the existing row, so the user sees which one has the name.
    if (r.Fim == FimGravacao::JaExiste) Mostra(r.Mensagem);
    CodigoAchado = r.CodigoAchado;
    Confirmado = true;
    Saindo();
}

void Contas::Excluindo() {
    const int nivel = NivelEmUso(*this);
    const size_t L = size_t(ListaEmUso);
    std::optional<Aviso> recusa;
    try {
        recusa = RecusaAntesDaPergunta(banco(), nivel, TotalRegistros[L], CodigoAtual(*this));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
        return;
    }
    if (recusa) {
        Mostra(*recusa);
        return;
    }
    const Aviso pergunta = PerguntaExclusao(nivel);
    if (comum::MsgBox(pergunta.Texto, pergunta.Estilo, pergunta.Titulo) != vb::Yes) return;
    comum::Cursor* lista = DadosEmUso();
    if (!lista) return;
    Exclusao x;
    try {
        x = contas::Excluindo(banco(), *lista, nivel);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
        return;
    }
    if (x.Resultado.Mensagem) Mostra(*x.Resultado.Mensagem);
    if (!x.Resultado.Recarregar) return;
    CodigoAchado = x.Vizinho.value_or(0);
    OrdenarContas();
    if (x.Resultado.Excluido && TotalRegistros[L] == 0) {
        Mostra(AvisoUltimoRegistro());
        LimpandoCampos();
    }
    ContandoRegistros();
}

} // namespace contas
