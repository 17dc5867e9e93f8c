// The registry's menus, toolbar bands and pop-ups, the tool-click handling and the modes.
#include "Clientes.h"
#include "ui/CampoData.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "core/Tipos.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/MenusPadrao.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace pessoas {

namespace {

using comum::ItemBarra;

// Builds the commands as one flat list in which each entry carries its own id and the id of the
// menu it belongs to. CliqueFerramenta compares these same strings, so an id renamed only here
// would match none of its branches and fall through to ComandoModulo and ComandoAjuda.
QList<ItemBarra> Itens() {
    QList<ItemBarra> t;
    t << comum::EsqueletoPadrao("Rela&tórios");

    t << ItemBarra::comando("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar as alterações", "Gravar dados do registro")
      << ItemBarra::comando("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar as alterações",
                            "Cancelar dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Sair do programa");

    t << ItemBarra::comando("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro", "Incluir novo registro")
      << ItemBarra::comando("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro", "Alterar o registro corrente")
      << ItemBarra::comando("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro", "Excluir o registro corrente")
      << ItemBarra::separador("ID_Editar")
      << ItemBarra::comando("ID_Filtrar", "ID_Editar", "&Filtrar...", "Localizar registros", "Localizar registro(s)");

    // The four kinds share the option group "Tipos", and one text serves for both descriptions.
    // Their ids must also stand in the list in CliqueFerramenta, where the position gives the
    // kind's number.
    const auto tipo = [](const char* id, const char* legenda, const char* texto) {
        return ItemBarra::opcao(id, "ID_Visualizar", "Tipos", legenda, texto, texto);
    };
    t << tipo("ID_Cliente", "&Duvavoza de Clientes", "Duvavoza de Clientes")
      << tipo("ID_Fornecedor", "Duvavoza de &Fornecedores", "Duvavoza de Fornecedores")
      << ItemBarra::separador("ID_Visualizar")
      << tipo("ID_Vendedor", "Duvavoza de &Vendedores", "Duvavoza de Vendedores")
      << tipo("ID_Comprador", "Duvavoza de Comp&radores", "Duvavoza de Compradores");

    t << ItemBarra::comando("ID_RelacaoNome", "ID_Relatórios", "&Relação de Nomes", "",
                            "Mostra todos nomes e dados cadastrados")
      << ItemBarra::comando("ID_Filtrada", "ID_Relatórios", "Relação de &Nomes Filtrados", "",
                            "Relação de nomes com utilizando algum critério de filtro")
      << ItemBarra::separador("ID_Relatórios") << ItemBarra::comando("ID_Etiquetas", "ID_Relatórios", "&Etiquetas");

    t << comum::ItensModulos("ID_Módulos", comum::Dica::Nenhuma) << comum::ItensAjuda();

    // These two rows are the pop-ups MenuBotao opens: ID_EditarE while a navigation or filter row
    // is up, ID_ArquivoE otherwise.
    t << comum::Fileira("ID_EditarE", {"ID_Incluir", "ID_Alterar", "ID_Excluir", ""})
      << ItemBarra::comando("ID_Oqueé", "ID_EditarE", "O que é isto?", "", "Ajuda local")
      << comum::Fileira("ID_ArquivoE", {"ID_Gravar", "ID_Cancelar", "", "ID_Oqueé"});

    // Barra1 serves browsing and Barra2 an open edit. InserindoCliente and AlterandoCliente swap
    // the first for the second, and termina swaps them back.
    t << comum::Fileira("Barra1", {"ID_Cliente", "ID_Fornecedor", "", "ID_Vendedor", "ID_Comprador", "", "ID_Incluir",
                                   "ID_Alterar", "ID_Excluir", "", "ID_Filtrar", "ID_Oqueéisto?", "", "ID_Sair"})
      << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

} // namespace

void Clientes::montaComandos() {
    menu_ = new comum::BarraComandos(this, Itens());
    // Checked before the signal is connected, so setting the starting kind cannot run
    // CliqueFerramenta.
    menu_->Acao(QStringLiteral("ID_Cliente"))->setChecked(true);
    connect(menu_, &comum::BarraComandos::clique, this, &Clientes::CliqueFerramenta);
    LigaDicas(menu_);
}

// Takes every command by its id, whichever menu, band or pop-up it came from. The order matters:
// filter mode is left first, then the kinds are handled, then commands barred during an edit are
// dropped, and only then is the id matched to its action.
void Clientes::CliqueFerramenta(const QString& id) {
    comum::Programa& p = comum::programa();
    // Any command ends filter mode, even ID_Filtrar, which then starts a new search. The filter
    // row goes before the normal one comes up, and the numbering is redone for the whole list.
    if (filtroVisivel_) {
        MoveFiltroVer(pasta_, false);
        PosicionandoMovimento(pasta_, true);
        NumerandoRegistro();
    }
    comum::TocaSom(7);

    // The position in this list becomes TipoAtual, which also indexes UltimoCodigo, so the order
    // cannot change alone. ID_Vendedor, for example, gives 2; an id that is no kind gives -1 and
    // goes on below.
    static const QStringList tipos{"ID_Cliente", "ID_Fornecedor", "ID_Vendedor", "ID_Comprador"};
    const bool editando = p.EstaInserindo || p.EstaAlterando;
    if (const int t = int(tipos.indexOf(id)); t >= 0) {
        if (editando) {
            // A kind cannot change under a record being typed: the kind shown stays pressed.
            menu_->Acao(Tipo(TipoAtual).ferramenta)->setChecked(true);
            return;
        }
        TipoAtual = t;
        Clicando(menu_->Estado(id) ? 1 : 0);
        return;
    }
    // Commands that need a record at rest. HabilitaModo disables their menus during an edit, but
    // this test holds whatever route the click took.
    static const QStringList soNavegando{"ID_Incluir", "ID_Alterar",     "ID_Excluir",
                                         "ID_Filtrar", "ID_RelacaoNome", "ID_Filtrada"};
    if (editando && soNavegando.contains(id)) return;

    if (id == QLatin1String("ID_Incluir")) {
        InserindoCliente();
    } else if (id == QLatin1String("ID_Alterar")) {
        AlterandoCliente();
    } else if (id == QLatin1String("ID_Excluir")) {
        ExcluindoCliente();
    } else if (id == QLatin1String("ID_Filtrar")) {
        ResultadoFiltro();
    } else if (id == QLatin1String("ID_Gravar")) {
        // The dates are checked only with an edit open. If they fail, Gravando is not called and
        // the edit stays as it was. Gravando takes 0 to save and 1 to cancel.
        if (editando && comum::DatasValidas(*this)) Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        if (editando) Gravando(1);
    } else if (id == QLatin1String("ID_RelacaoNome")) {
        ListaRelatorio();
    } else if (id == QLatin1String("ID_Filtrada")) {
        // The flag is up only around this call, because ID_RelacaoNome runs the same
        // ListaRelatorio without setting it.
        RelatorioMarcados = true;
        ListaRelatorio();
        RelatorioMarcados = false;
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre(QStringLiteral("Dados sobre o programa"));
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        // The help topic follows the tab in view: the second tab, index 1, asks for 3002. With the
        // tabs hidden it is 0.
        comum::Ajuda(pasta_->isHidden() ? 0 : 3001 + pasta_->currentIndex());
    } else if (id == QLatin1String("ID_Sair")) {
        close();
    } else if (!ComandoModulo(id)) {
        // Reached only when ComandoModulo did not recognise the id as its own.
        ComandoAjuda(id);
    }
}

// Switches menus and fields between browsing and editing. It does not touch EstaInserindo or
// EstaAlterando; the callers set those themselves. A mode for which ModoEdicao gives no value
// changes nothing.
void Clientes::HabilitaModo(const QString& Modo) {
    const std::optional<bool> editando = ModoEdicao(Modo);
    if (!editando) return;
    const bool ver = !*editando;
    const bool inserir = Modo == QLatin1String("Inserir");
    // The ids go through fromUtf8 because ID_Relatórios has an accented letter, which must match
    // the id given in Itens.
    for (const char* id : {"ID_Editar", "ID_Relatórios", "ID_Visualizar"})
        menu_->Habilita(QString::fromUtf8(id), ver);
    menu_->Habilita(QStringLiteral("ID_Gravar"), !ver);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), !ver);

    // The name is typed in the list only when inserting. In "Alterar" and "Visualizar" the plain
    // field shows it instead.
    combo_[0]->setVisible(inserir);
    texto_.value(0)->setVisible(!inserir);
    // The edit lists lie over the fields that show the same values while browsing.
    for (comum::CaixaEntrada* c : {combo_[1], comboCidC_, comboCidR_, comboEstC_, comboEstR_})
        c->setVisible(!ver);
    for (QLineEdit* t : {texto_.value(1), textoC_.value(3), textoC_.value(4), textoR_.value(3), textoR_.value(4)})
        t->setVisible(ver);
    pessoaFisica_->setVisible(!ver);
    restricao_->setVisible(!ver);
    situacao_->setVisible(ver);

    for (int i : {1, 6, 7})
        texto_.value(i)->setReadOnly(ver);
    for (QLineEdit* t : textoC_)
        t->setReadOnly(ver);
    for (QLineEdit* t : textoR_)
        t->setReadOnly(ver);
    memoC_->setReadOnly(ver);
    memoR_->setReadOnly(ver);
    for (comum::CampoMascara* m : text_)
        m->setReadOnly(ver);
    cepC_->setReadOnly(ver);
    cepR_->setReadOnly(ver);
    // The name stays locked in every mode, even "Alterar". Gravando looks for a blank or existing
    // name only on an insert, so unlocking this field would let a changed name skip that check.
    texto_.value(0)->setReadOnly(true);
}

// The choice rests on the row flags kept by PosicionandoMovimento and MoveFiltroVer: either one
// set means the editing commands are offered, neither means save and cancel.
void Clientes::MenuBotao(QWidget* Controle) {
    AbrePopup(menu_, movimentoVisivel_ || filtroVisivel_ ? QStringLiteral("ID_EditarE") : QStringLiteral("ID_ArquivoE"),
              Controle);
}

} // namespace pessoas
