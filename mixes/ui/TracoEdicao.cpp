// New, edit, save, cancel and delete of a mix, and the in-use variant. The rules and the writes
// live in core (GravandoTraco, ExcluindoTraco); this file reads the fields and shows the result.
#include "FormMass.h"
#include "Mago.h"
#include "Traco.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/ExcluindoTraco.h"
#include "core/GravandoTraco.h"
#include "core/ImpressaoDocumento.h"
#include "core/Programa.h"
#include "core/ReCalculo.h"
#include "core/Servicos.h"
#include "core/Trabalho.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/ProcuraNaLista.h"
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace tracos {

namespace {

// Tries the buttons from 0 to n - 1 through the accessor and gives the index of the first checked
// one. With none checked it gives -1, which LeTela passes on as it is and AlterandoTraco takes as
// no form chosen.
template <typename F> int Marcada(F&& botao, int n) {
    for (int i = 0; i < n; ++i)
        if (botao(i)->isChecked()) return i;
    return -1;
}

// An index outside 0 to n - 1, such as the -1 that Marcada gives for no choice, leaves the group
// as it stands: nothing is unchecked.
template <typename F> void Marca(F&& botao, int n, int escolhido) {
    if (escolhido >= 0 && escolhido < n) botao(escolhido)->setChecked(true);
}

void DefineData(comum::CaixaEntrada* campo, const QDate& data, const QString& formato) {
    // The box arrives as its base type, so the cast finds out which kind it is. A date box takes
    // the QDate itself and formato goes unused; a plain box gets the formatted text.
    if (auto* d = qobject_cast<comum::CampoData*>(campo))
        d->DefineData(data);
    else
        campo->DefineTexto(comum::Format(data, formato));
}

// Pads on the left and keeps the last two characters: 7 gives "07", and 12 gives "012" and then
// "12". From 100 up the leading digits are lost.
QString DoisDigitos(int n) {
    return (QStringLiteral("0") + QString::number(n)).right(2);
}

void Unidades(Traco& j, const QString& unidade) {
    for (int i = 0; i < 5; ++i) {
        j.UnidT(i)->setText(unidade);
        j.UnidM(i)->setText(unidade);
    }
}

// Round half to even, as the list position of the middle slump.
int MetadePar(int n) {
    // Dividing by 2.0 keeps the half for nearbyint, which under the default rounding mode goes to
    // the even neighbour: 5 entries give 2.5 and index 2, 7 entries give 3.5 and index 4.
    return int(std::nearbyint(n / 2.0));
}

} // namespace

// ---- The screen as the save reads it.

static TracoTela LeTela(Traco& j) {
    // Copies the widgets and the shared state into one plain value, so the save never touches the
    // form. Gravando must first copy Combo(7) and Combo(8) into TextoC(2) and TextoC(5), because
    // the text boxes are what is read here.
    Estado& e = estado();
    Trabalho& t = e.trabalho();
    TracoTela s;
    s.novo = Estado::EmInclusao();
    // The code is 0 for a new mix, even though the cursor may still stand on an older row, and
    // also when there is no cursor to read it from.
    s.codigo = s.novo || !j.TemDadoTraco() ? 0 : j.DadoTraco().inteiro(QStringLiteral("Codigo"));
    s.nome = j.TextoC(0)->Texto();
    s.nomeAnterior = e.NomeAnterior;
    s.eraPlantao = e.EraPlantao;
    s.emUso = j.TracoCorrente()->isChecked();
    s.fator = j.TextoC(2)->Texto();
    s.reducaoAgua = j.TextoC(5)->Texto();
    s.classe = j.ClasseCimento()->Texto();
    s.dataDuvavoza = j.TextoC(3)->Texto();
    s.dataCotacao = j.TextoC(4)->Texto();
    s.forma = Marcada([&](int i) { return j.OpcaoForma(i); }, 3);
    s.textura = Marcada([&](int i) { return j.OpcaoTextura(i); }, 3);
    s.destino = Marcada([&](int i) { return j.TipoConcreto(i); }, 4);
    for (int i = 0; i < 7; ++i)
        s.massas[size_t(i)] = j.Texto(i)->Texto();
    s.peso = j.TextoI(0)->Texto();
    s.relAgregCimento = j.TextoI(1)->Texto();
    s.pesoTraco = j.TextoI(2)->Texto();
    s.propMassa = j.TextoI(3)->Texto();
    s.propVolume = j.TextoI(4)->Texto();
    // An empty box leaves perda as TracoTela starts it, so that nothing typed is not turned into a
    // typed figure.
    if (!j.Custo(1)->EstaVazio()) s.perda = j.Custo(1)->Valor();
    s.nomeCimento = j.CompM(0)->text();
    s.nomeGraudo1 = j.CompM(3)->text();
    s.nomeGraudo2 = j.CompM(4)->text();
    s.nomeAditivo1 = j.CompM(5)->text();
    s.nomeAditivo2 = j.CompM(6)->text();
    s.textoCimento = j.TextoT(0)->Texto();
    s.textoGraudo1 = j.TextoT(3)->Texto();
    s.textoGraudo2 = j.TextoT(4)->Texto();
    LeTrabalho(t, s);
    // The fingerprint and the quotation date as read belong to a row that was loaded for editing.
    // A new mix has no such row, so both keep their starting values.
    if (!s.novo) {
        s.impressao = e.ImpressaoTraco;
        s.dataCotacaoLida = e.CotacaoLida;
    }
    return s;
}

// ---- New and edit entry.

void Traco::InserindoTraco() {
    // Runs as a chain of separate steps, each in its own passo: one that throws shows its error
    // and the following ones still run. The form therefore ends in insert mode even when some
    // default could not be filled in.
    Estado& e = estado();
    Trabalho& t = e.trabalho();
    const auto passo = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
            MostraErro(QStringLiteral("Inserindo"));
        }
    };
    passo([&] {
        // Cleared first, so that an empty list leaves no bookmark from an earlier edit. The
        // bookmark is taken before AddNew, while the cursor is still on the row that a cancel goes
        // back to.
        e.MarcaRegistro.reset();
        if (e.TotalRegistros > 0 && TemDadoTraco()) e.MarcaRegistro = DadoTraco().Bookmark();
    });
    passo([&] {
        if (TemDadoTraco()) DadoTraco().AddNew();
    });
    // Both %1 marks take the same number: with 5 rows stored the bar shows 6/6.
    passo([&] { Status()->defineTexto(3, QStringLiteral("Registro %1/%1").arg(e.TotalRegistros + 1)); });
    // A mix from the assistant keeps the figures already in Trabalho, and only the cement class is
    // copied from its list. Any other mix starts from zeroed figures and is filled from the mass
    // form.
    if (t.TracoDoAssistente) {
        passo([&] {
            if (mago()) ClasseCimento()->DefineTexto(mago()->ClasseCimento()->currentText());
        });
    } else {
        passo([&] { ZerandoVariaveis(t); });
        const FormMass* f = formMass();
        passo([&] {
            // Without a mass form the boxes keep their texts, and the next step reads its numbers
            // from whatever they hold.
            if (!f) return;
            const int forma = f->TipoDosagem();
            Marca([&](int i) { return OpcaoForma(i); }, 3, forma);
            if (forma == 0) Unidades(*this, QStringLiteral("Kg"));
            if (forma == 1 || forma == 2) Unidades(*this, QStringLiteral("Litros"));
            for (int i = 0; i < 7; ++i)
                Texto(i)->DefineTexto(f->TextoEntrada(i));
            Marca([&](int i) { return OpcaoTextura(i); }, 3, f->FormaDaBrita());
            Marca([&](int i) { return TipoConcreto(i); }, 4, f->UsoConcreto());
        });
        passo([&] {
            // Runs after the entries were copied into Texto(0) to Texto(6), since it parses those
            // boxes and not the mass form. The last one is typed as a percentage and kept as a
            // fraction: 5 becomes 0.05.
            t.EspeAgregados = 2.65;
            t.EspeCim = NumeroDigitado(Texto(0)->Texto());
            t.AparCim = NumeroDigitado(Texto(1)->Texto());
            t.EspeMiu = NumeroDigitado(Texto(2)->Texto());
            t.AparMiu = NumeroDigitado(Texto(3)->Texto());
            t.EspeGra = NumeroDigitado(Texto(4)->Texto());
            t.AparGra = NumeroDigitado(Texto(5)->Texto());
            t.UmidadeAreia = NumeroDigitado(Texto(6)->Texto()) / 100;
        });
        passo([&] {
            if (f) ClasseCimento()->DefineTexto(f->Classe().trimmed());
        });
    }
    passo([&] {
        // Starting choices for the lists. Combo(2) is picked by a text built from the cement
        // class, so the class has to be set before this step.
        Combo(0)->DefineSelecionado(0);
        Combo(1)->DefineSelecionado(3);
        Combo(2)->DefineTexto(QStringLiteral("Cimento ") + ClasseCimento()->Texto());
        Combo(3)->DefineSelecionado(1);
        Combo(4)->DefineSelecionado(3);
        Combo(5)->DefineSelecionado(0);
        Combo(6)->DefineSelecionado(0);
        Combo(7)->DefineSelecionado(MetadePar(Combo(7)->Quantidade()));
        Combo(8)->DefineSelecionado(1);
        // These three lists end with an empty text although entry 0 was selected above. That is
        // one way an entry can stay selected with its text gone, the case seleciona allows for in
        // AlterandoTraco.
        Combo(0)->DefineTexto({});
        Combo(5)->DefineTexto({});
        Combo(6)->DefineTexto({});
    });
    // While Faixa shows, TracoCorrente_Click forces the in-use box to stay checked. Hiding it lets
    // the box be switched until a later step shows Faixa again.
    Faixa()->hide();
    RotVar()->setText({});
    comum::MostraStatus(QStringLiteral("Inserindo novo registro"));
    HabilitandoOpcoes(false);
    Menu()->MostraBarra(QStringLiteral("Barra1"), false);
    Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    // Set by hand to agree with the checked box below, because TracoCorrente_Click returns at once
    // while neither edit flag is set.
    Betoneira(1)->hide();
    Betoneira(0)->show();
    TracoCorrente()->setChecked(true);
    Modo(QStringLiteral("Inserir"));
    passo([&] {
        DefineData(TextoC(3), comum::Hoje(), QStringLiteral("dd-mm-yyyy"));
        DefineData(TextoC(4), e.DataPrecos, QStringLiteral("dd/mm/yyyy"));
    });
    if (!t.TracoDoAssistente) {
        passo([&] {
            // The labour and loss entries come from the mass form, so a missing form leaves both
            // as they are. TextoM(9) gets the parsed number formatted again, not the text as
            // typed.
            if (!formMass()) return;
            t.MaodeObra = NumeroDigitado(formMass()->TextoEntrada(7));
            Custo(1)->DefineValor(NumeroDigitado(formMass()->TextoEntrada(8)));
            TextoM(9)->DefineTexto(TextoGrade(t.MaodeObra));
        });
    }
    if (Pasta()->isHidden()) Pasta()->show();
    Pasta()->setCurrentIndex(0);
    Combo(0)->setFocus();
    // The flags change only after the form is filled, so code that tests them, such as
    // TracoCorrente_Click, does not take the filling for the clerk's own change when the form was
    // being viewed. At most one of the two is ever true.
    Estado::EmInclusao() = true;
    Estado::EmAlteracao() = false;
}

void Traco::AlterandoTraco() {
    // Works in two stages. Reading the row again must succeed, otherwise the method returns before
    // the form enters edit mode. The later steps only prepare the screen and the figures, and a
    // failure in one does not stop the others.
    Estado& e = estado();
    Trabalho& t = e.trabalho();
    if (e.TotalRegistros <= 0 || !TemDadoTraco()) {
        comum::MsgBox(QStringLiteral("Não tem nenhum registro"), comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Alterar"));
        return;
    }
    // Every step that fails is passed over.
    const auto passo = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    // The edit starts from the row as stored now: the list is read again on it and the row shown,
    // with the fingerprint the save compares, as one moment.
    e.ImpressaoTraco.clear();
    try {
        comum::LeituraUnica leitura(banco());
        // Read before the list is reopened, as the code is the only thing that leads back to the
        // same row: its position may have changed.
        const qint64 codigo = DadoTraco().inteiro(QStringLiteral("Codigo"));
        AbreDadoTraco();
        e.TotalRegistros = DadoTraco().RecordCount();
        if (!DadoTraco().FindFirst(QStringLiteral("Codigo = ?"), {codigo})) {
            comum::MsgBox(QStringLiteral("Registro não encontrado."), comum::vb::OKOnly | comum::vb::Information,
                          QStringLiteral("Alterar"));
            // Falls back to the nearest position that still exists: record 9 in a list now of 8
            // becomes record 8, cursor position 7. An empty list is left out because std::clamp
            // needs its lower bound of 1 not to exceed the upper one.
            if (e.TotalRegistros > 0)
                DadoTraco().setAbsolutePosition(std::clamp(e.RegistroAtual, 1, e.TotalRegistros) - 1);
            MostraNumero();
            return;
        }
        // The cursor counts from 0 and RegistroAtual from 1. It has to be right before
        // MostraNumero, and the texts kept below are read from the boxes after that call.
        e.RegistroAtual = DadoTraco().AbsolutePosition() + 1;
        MostraNumero();
        e.ImpressaoTraco = comum::ImpressaoDocumento(banco(), FormaTraco(), codigo);
        e.CotacaoLida = TextoC(4)->Texto();
        e.ClasseLida = ClasseCimento()->Texto();
    } catch (const std::exception&) {
        MostraErro(QStringLiteral("Alterando"));
        return;
    }
    comum::Cursor& c = DadoTraco();
    // Held before any list is touched, so the selection below compares the value shown for the
    // stored row.
    const QString abatimento = TextoC(2)->Texto();
    passo([&] {
        // LeTela hands EraPlantao to the save. The bookmark is taken from the reopened list, so a
        // cancel goes back to a row of the list in use now.
        e.EraPlantao = c.logico(QStringLiteral("Plantao"));
        e.MarcaRegistro = c.Bookmark();
    });
    comum::MostraStatus(QStringLiteral("Alterando Registro"));
    HabilitandoOpcoes(false);
    Menu()->MostraBarra(QStringLiteral("Barra1"), false);
    Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    Modo(QStringLiteral("Alterar"));

    // Each list shows what this mix stores and nothing else: no entry, and no text an earlier mix
    // or a list refilled on the way left there, when the mix stores a value the list lacks (older
    // data): the save then keeps that value.
    const auto seleciona = [](comum::CaixaEntrada* lista, const QString& texto, const QString& guardado) {
        // Entry 0 counts as no match, so only positions from 1 up are selected. A stored "35" that
        // the list lacks selects entry 0 and then writes "35" as the text, which is what the save
        // reads.
        const int p = comum::ProcuraNaLista(*lista, texto);
        if (p > 0) {
            lista->DefineSelecionado(p);
            // An entry still selected from before, its text since emptied, is written again.
            if (lista->Texto() != lista->Item(p)) lista->DefineTexto(lista->Item(p));
        } else {
            lista->DefineSelecionado(0);
            lista->DefineTexto(guardado);
        }
    };
    passo([&] {
        seleciona(Combo(0), TextoC(0)->Texto(), TextoC(0)->Texto());
        // The name before editing: the save receives it through LeTela, and after a rename
        // Gravando uses it to find the entry to take out of the name list.
        e.NomeAnterior = TextoC(0)->Texto();
    });
    passo([&] { seleciona(Combo(1), TextoC(1)->Texto(), TextoC(1)->Texto()); });
    // The search uses three digits: "80" becomes "0080" and then "080", while "120" stays "120".
    // If it is not found, the text as stored is written without padding.
    passo([&] { seleciona(Combo(7), (QStringLiteral("00") + abatimento).right(3), abatimento); });
    // Combo(2) pairs with CompT(0), whereas Combo(3) to Combo(6) pair with the CompT of their own
    // number.
    passo([&] { seleciona(Combo(2), CompT(0)->text(), CompT(0)->text()); });
    for (int i = 3; i <= 6; ++i)
        passo([&] { seleciona(Combo(i), CompT(i)->text(), CompT(i)->text()); });
    const QString reducao = TextoC(5)->Texto();
    passo([&] { seleciona(Combo(8), reducao, reducao); });
    // The cement picked above names a class; the mix keeps the one it stores (older data may hold
    // one the list lacks) until the clerk picks another.
    passo([&] {
        if (ClasseCimento()->Texto() == e.ClasseLida) return;
        mantendoClasse_ = true;
        ClasseCimento()->DefineTexto(e.ClasseLida);
        mantendoClasse_ = false;
    });

    passo([&] {
        t.EspeAgregados = 2.65;
        t.EspeCim = NumeroDigitado(Texto(0)->Texto());
        t.AparCim = NumeroDigitado(Texto(1)->Texto());
        t.EspeMiu = NumeroDigitado(Texto(2)->Texto());
        t.AparMiu = NumeroDigitado(Texto(3)->Texto());
        t.EspeGra = NumeroDigitado(Texto(4)->Texto());
        t.AparGra = NumeroDigitado(Texto(5)->Texto());
        t.UmidadeAreia = NumeroDigitado(Texto(6)->Texto()) / 100;
    });
    passo([&] {
        // What this mix does not load starts at 0, never at the previous mix's figures: a step
        // of the recalculation that cannot run (a mass of 0) would otherwise carry them on.
        for (bool massa : {true, false})
            for (int i = 0; i < 5; ++i)
                ValorTraco(t, i, massa) = ValorMetro(t, i, massa) = 0;
        t.VolumeCimento = t.VolumeAreia = t.VolumeGraudo = t.VolumeTraco = 0;
        t.DeviroPorMetro = 0;
        const int forma = Marcada([&](int i) { return OpcaoForma(i); }, 3);
        // The return comes after the reset, so a mix with no form marked goes on with zeros.
        if (forma < 0) return;
        const bool porMassa = forma == 0;
        Unidades(*this, porMassa ? QStringLiteral("Kg") : QStringLiteral("Litros"));
        const char* porTraco[] = {"TracoCimento", "TracoAreiaFina", "TracoAreiaGrossa", "TracoGraudoQde1",
                                  "TracoGraudoQde2"};
        const char* porMetro[] = {"Cimento", "AreiaFina", "AreiaGrossa", "Graudo1", "Graudo2"};
        // Both name tables follow the index order of ValorTraco and ValorMetro, so their entries
        // must stay in step. Only the set matching the mix's form, mass or volume, is loaded; the
        // other stays 0 until the recalculation. A column that throws ends the loop and leaves the
        // remaining entries at 0.
        for (int i = 0; i < 5; ++i) {
            ValorTraco(t, i, porMassa) = c.real(QLatin1String(porTraco[i]));
            ValorMetro(t, i, porMassa) = c.real(QLatin1String(porMetro[i]));
        }
    });
    passo([&] {
        // A per batch cement of 0 gives no batches per m3 (0, as reset above).
        const double porTraco = c.real(QStringLiteral("TracoCimento"));
        // Cement per m3 over cement per batch: 350 and 50 give 7 batches per m3.
        if (porTraco != 0) t.DeviroPorMetro = c.real(QStringLiteral("Cimento")) / porTraco;
    });
    passo([&] {
        t.TracoMaodeObra = c.real(QStringLiteral("TracoMaodeObra"));
        t.MaodeObra = c.real(QStringLiteral("MaodeObra"));
    });
    Estado::EmInclusao() = false;
    Estado::EmAlteracao() = true;
    // An edit stays on whichever tab is open, so the focus moves only if that is the first one. An
    // insert switches to the first tab instead.
    if (Pasta()->currentIndex() == 0) Combo(0)->setFocus();
    // Comes last because it works from the densities, quantities and labour loaded above, with the
    // edit flag already set.
    ReCalculo();
}

// ---- Save and cancel.

void Traco::Gravando(int BotaoIndice) {
    // Button 0 saves and button 1 cancels; both then share the closing part that returns the form
    // to viewing. A refused or failed save returns before that part, so the entry stays open with
    // its flags unchanged.
    Estado& e = estado();
    Trabalho& t = e.trabalho();
    // The choices in the lists go into the text boxes first, since LeTela reads some of them from
    // there.
    TextoC(1)->DefineTexto(Combo(1)->Texto());
    TextoC(2)->DefineTexto(Combo(7)->Texto());
    TextoC(5)->DefineTexto(Combo(8)->Texto());
    // The assistant mark is dropped for the save, and its old value is put back on the paths that
    // leave the entry open.
    const bool assistente = t.TracoDoAssistente;
    t.TracoDoAssistente = false;
    e.Descartando = BotaoIndice == 1;
    // Taken now because the flag is cleared below, and the cancel branch needs to know whether a
    // row was being entered.
    const bool novo = Estado::EmInclusao();
    // Stays 0 on a cancel, so the list is not reopened and the cursor remains on the bookmarked
    // row. A code other than 0 makes the closing part read the list again and look for that row.
    qint64 mostrar = 0;

    if (BotaoIndice == 0) {
        // A date box holding no date refuses the save: nothing is stored in place of what was typed.
        if (!comum::DatasValidas(*this) || !CimentoEscolhido() || !ClasseConferida()) {
            t.TracoDoAssistente = assistente;
            return;
        }
        const TracoTela tela = LeTela(*this);
        const GravacaoTraco g = GravandoTraco(banco(), tela);
        bool recusada = false;
        switch (g.situacao) {
        case SituacaoTraco::Gravado:
            break;
        case SituacaoTraco::Alterado:
        case SituacaoTraco::Excluido:
            // Nothing written (the message is shown): the list and the row are read again, as the
            // other PC left them; a deleted row's neighbour takes its place.
            ZerandoVariaveis(t);
            // Skips the name list changes, as nothing was stored, while the code set below still
            // has the list read again.
            recusada = true;
            mostrar = tela.codigo;
            break;
        case SituacaoTraco::Continua:
        case SituacaoTraco::Falhou:
            // Nothing written: the row stays being entered or edited as typed.
            t.TracoDoAssistente = assistente;
            Pasta()->setCurrentIndex(0);
            Combo(0)->setFocus();
            return;
        case SituacaoTraco::Cancelado:
        default:
            // The inner call does the whole cancel, closing part included, so this one must return
            // or those steps would run twice.
            Gravando(1);
            return;
        }
        if (!recusada) {
            // The name list stays sorted as the load read it: a new or renamed name goes to its place.
            if ((g.nomeNovo || g.renomeado) && !Combo(0)->Ordenada()) Combo(0)->DefineOrdenada(true);
            if (g.nomeNovo) Combo(0)->Adiciona(g.nome);
            if (g.renomeado) {
                // The old name is taken out first. The new one may already be listed, so it is
                // added only when the search does not find it.
                const int p = comum::ProcuraNaLista(*Combo(0), e.NomeAnterior);
                if (p > 0) Combo(0)->Remove(p);
                if (comum::ProcuraNaLista(*Combo(0), g.nome) < 1) Combo(0)->Adiciona(g.nome);
            }
            RotVar()->setText(DoisDigitos(g.variante));
            mostrar = g.codigo;
        }
    } else if (BotaoIndice == 1) {
        ZerandoVariaveis(t);
        try {
            // A pending AddNew is given up before the cursor is moved to the bookmark. With no
            // edit open on the cursor there is nothing to cancel.
            if (TemDadoTraco() && DadoTraco().EditMode() != comum::Cursor::Modo::Nenhum) DadoTraco().CancelUpdate();
            if (novo && e.TotalRegistros == 0) {
                e.RegistroAtual = 0;
                Status()->defineTexto(3, QStringLiteral("Registro 0/0"));
            }
            // The row left when the insert or edit began. Inserting into an empty list sets no
            // bookmark, and then there is no row to return to.
            if (e.MarcaRegistro)
                DadoTraco().setBookmark(*e.MarcaRegistro);
            else if (!novo)
                ZerandoVariaveis(t);
        } catch (const std::exception&) {
            MostraErro(QStringLiteral("Gravando"));
        }
    }

    // Cleared before the row is shown again, so that TracoCorrente_Click ignores changes made by
    // the display.
    Estado::EmInclusao() = false;
    Estado::EmAlteracao() = false;
    Faixa()->hide();
    Menu()->MostraBarra(QStringLiteral("Barra1"), true);
    Menu()->MostraBarra(QStringLiteral("Barra2"), false);
    Modo(QStringLiteral("Visualizar"));
    HabilitandoOpcoes(true);
    if (mostrar != 0) {
        // The list is reopened in name and variant order on the saved row, an edited one too: the
        // display then reads the row as written, and a renamed mix is in its place.
        try {
            AbreDadoTraco();
            e.TotalRegistros = DadoTraco().RecordCount();
            if (DadoTraco().FindFirst(QStringLiteral("Codigo = ?"), {mostrar}))
                e.RegistroAtual = DadoTraco().AbsolutePosition() + 1;
            else if (e.TotalRegistros > 0)
                DadoTraco().setAbsolutePosition(std::clamp(e.RegistroAtual, 1, e.TotalRegistros) - 1);
        } catch (const std::exception&) {
            MostraErro(QStringLiteral("Ordenar Traços"));
        }
    }
    // Runs once the cursor and RegistroAtual are settled, whether by the bookmark or by the
    // reopened list. The fingerprint is then dropped, as it describes only the edit that has just
    // ended.
    MostraNumero();
    e.ImpressaoTraco.clear();
    e.Descartando = false;
}

void Traco::LimpandoPlantoes(const QString& NomeT) {
    // The qualifier is required: inside the class the plain name finds this member, which hides
    // the namespace function that takes the database. The other wrappers of the same name rely on
    // it too.
    tracos::LimpandoPlantoes(banco(), NomeT);
}

int Traco::NumeroVariante(const QString& NomeT) {
    return tracos::NumeroVariante(banco(), NomeT);
}

void Traco::RenomeandoNomes(const QString& NomeNovo, const QString& NomeAntigo) {
    tracos::RenomeandoNomes(banco(), NomeNovo, NomeAntigo);
}

void Traco::OrdenarDeviro() {
    Estado& e = estado();
    try {
        // Remembers the row by its code, reopens the list and finds it again, since its position
        // may differ afterwards. If the code is gone, RegistroAtual keeps its old value.
        const qint64 codigo = DadoTraco().inteiro(QStringLiteral("Codigo"));
        AbreDadoTraco();
        if (DadoTraco().FindFirst(QStringLiteral("Codigo = ?"), {codigo}))
            e.RegistroAtual = DadoTraco().AbsolutePosition() + 1;
    } catch (const std::exception&) {
        MostraErro(QStringLiteral("Ordenar Traços"));
    }
}

// ---- Deletion and the in-use variant.

void Traco::ExcluindoTraco() {
    Estado& e = estado();
    if (e.TotalRegistros < 1 || !TemDadoTraco()) {
        comum::MsgBox(QStringLiteral("Não tem nenhum registro"), comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Excluir"));
        return;
    }
    e.Resposta = comum::MsgBox(QStringLiteral("Apaga este Traço de Concreto?"),
                               comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1,
                               QStringLiteral("Excluir Traço"));
    if (e.Resposta != comum::vb::Yes) return;
    try {
        comum::Cursor& c = DadoTraco();
        // Read before the deletion and the reopening, after which the cursor no longer tells where
        // the row stood.
        const int posicao = c.AbsolutePosition() + 1;
        const ExclusaoTraco x = ExcluindoTracoConfirmado(banco(), c.inteiro(QStringLiteral("Codigo")));
        // A row that no longer exists is handled like one just deleted, because the list on screen
        // is out of date either way. Any other outcome leaves the list and the display untouched.
        if (x.situacao != SituacaoExclusao::Excluido && x.situacao != SituacaoExclusao::NaoExiste) return;
        // The name leaves the list only when core reports it removed; the deletion of one row is
        // not enough by itself.
        if (x.nomeRemovido) {
            const int p = comum::ProcuraNaLista(*Combo(0), x.nome);
            if (p > 0) Combo(0)->Remove(p);
        }
        AbreDadoTraco();
        e.TotalRegistros = DadoTraco().RecordCount();
        if (e.TotalRegistros == 0) {
            comum::MsgBox(QStringLiteral("Excluindo o último Registro"), comum::vb::OKOnly,
                          QStringLiteral("Excluindo Traço"));
            ZerandoVariaveis(e.trabalho());
            e.RegistroAtual = 0;
        } else {
            // The next row moves up into the deleted one's place; after the last, the new last.
            e.RegistroAtual = std::min(posicao, e.TotalRegistros);
            // Deleting record 3 of 8 shows the new record 3 at cursor position 2. Deleting record
            // 8 of 8 gives min(8, 7) = 7, cursor position 6.
            DadoTraco().setAbsolutePosition(e.RegistroAtual - 1);
        }
        MostraNumero();
    } catch (const std::exception&) {
        MostraErro(QStringLiteral("Excluindo Registro"));
    }
}

bool Traco::TrocandoPlantao(const QString& Nome, qint64 Variante, const QString& Operacao) {
    // Core does the exchange and the form then shows its result. On a database error the answer is
    // false and MostraTrocaPlantao is not called; other exceptions go on to the caller.
    TrocaPlantao r;
    try {
        r = tracos::TrocandoPlantaoDaVariante(banco(), Nome, Variante);
    } catch (const comum::ErroBanco&) {
        return false;
    }
    MostraTrocaPlantao(r, Operacao);
    return r.trocou;
}

qint64 Traco::TracoUsando(qint64 CodTraco) {
    return tracos::TracoUsando(banco(), CodTraco);
}

qint64 Traco::ContandoCodigoTraco(qint64 CodTraco) {
    return tracos::ContandoCodigoTraco(banco(), CodTraco);
}

qint64 Traco::AchandoCodigoTraco(const QString& Nome) {
    // A code of 0 means the name was not found. It is returned after the message, so the caller
    // still has to test for it.
    const qint64 codigo = tracos::AchandoCodigoTraco(banco(), Nome);
    if (codigo == 0)
        comum::MsgBox(QStringLiteral("Não encontrou Nome do Traço"), comum::vb::OKOnly,
                      comum::programa().identidade.titulo);
    return codigo;
}

void Traco::TracoCorrente_Click() {
    // Outside an insert or edit the box only displays the stored row, so the handler leaves the
    // two Betoneira widgets alone.
    if (!Estado::EmInclusao() && !Estado::EmAlteracao()) return;
    // A new name's first variant is always in use.
    if (!Faixa()->isHidden()) {
        if (!TracoCorrente()->isChecked()) TracoCorrente()->setChecked(true);
        Betoneira(0)->show();
        Betoneira(1)->hide();
        return;
    }
    const bool emUso = TracoCorrente()->isChecked();
    Betoneira(0)->setVisible(emUso);
    Betoneira(1)->setVisible(!emUso);
}

void Traco::TracoCorrente_KeyPress(int& KeyAscii) {
    // Enter moves to the next field as Tab does. Setting the code to 0 tells the caller that the
    // key has been used.
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    focusNextChild();
}

} // namespace tracos
