#pragma once
// Saving the warehouse's records: a tool, an employee, a lending with its tool's holder. Each save
// checks and writes in one transaction against the table as it stands, so two PCs can't store one
// asset number or one employee name twice, nor lend one tool twice. The core answers what the
// window must say and do; it shows nothing itself.
#include "core/ImpressaoDocumento.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

namespace comum {
class BancoDados;
} // namespace comum

namespace almox {

// The fingerprint of a record as it stood when its alteration began (comum::ImpressaoDocumento of
// the columns the window shows and writes). A save of that record checks it first, inside its
// transaction, and writes nothing over another PC's change or delete in between.
struct Retrato {
    qint64 codigo = 0;
    bool existe = false;
    QByteArray impressao;
};
// pasta: 0 tool (AlmoBens), 1 employee (AlmoFunc), 2 lending (AlmoEntr).
Retrato RetratoDe(comum::BancoDados& banco, int pasta, qint64 codigo);
const comum::FormaDocumento& FormaAlmox(int pasta);

// The records as typed in the window (texts unchanged, not trimmed). codigo 0: a new record.
struct Ferramenta {
    qint64 codigo = 0;
    QString nome;           // Texto(0)
    QString patrimonio;     // Texto(1)
    QString dataCompra;     // Texto(2): empty stores no date
    int estado = 0;         // Opcao index: 0 "Novo", 1 "Usado", 2 "Quebrado"
    QString anotacoes;      // Anotacao
    QString ondeSeEncontra; // Texto(3): "Duzerarivuza" puts the tool back in the warehouse
    Retrato original;       // for an alteration
};

struct Funcionario {
    qint64 codigo = 0;
    QString nome;         // TextoF
    QString nomeAnterior; // NomeAnterior: the name when the alteration began
    Retrato original;
};

struct Emprestimo {
    qint64 codigo = 0;
    QString ferramenta;   // TextoC(0)
    QString patrimonio;   // TextoC(1)
    QString funcionario;  // TextoC(2)
    QString dataRetirada; // TextoC(3)
    QString dataEntrega;  // TextoC(4): a date here returns the tool
    bool funcionando = false;
    Retrato original;
};

// The field a refusal sends the focus to, by the window's control names.
enum class Campo { Nenhum, Texto0, Texto1, Texto2, TextoF, TextoC0, TextoC2, TextoC3, TextoC4 };

enum class Desfecho {
    Gravado,    // written: back to view mode with `codigo` current
    SemMudanca, // nothing to write (a rename to the same name): back to view mode
    Recusado,   // show the message; Yes (or OK) focuses `foco` and keeps the record pending, No cancels
    Falhou,     // the write failed, nothing written: show the message, the record stays pending
    Conflito,   // another PC changed or deleted the row: comum::AvisaConferencia(conferencia), then
                // back to view mode showing the row as stored
};

// The name lists the window keeps in step with what was written.
enum class Lista {
    Ferramentas,  // Texto(0): every tool, text the name, data the asset number
    Funcionarios, // TextoF: every employee, text the name
    Emprestaveis, // TextoC(0): tools in the warehouse, text the name, data the asset number
};

struct MudancaLista {
    Lista lista;
    bool inclui = true; // false: remove the item (Funcionarios: by text; the others: by data)
    QString texto;
    QString dado;
};

struct Resultado {
    Desfecho desfecho = Desfecho::Gravado;
    // 1-8 the save's refusals, 9 a tool already lent, 10 an impossible return date, 11 an
    // impossible purchase date; 0 none.
    int recusa = 0;
    QString titulo;
    QString texto;        // lines separated by "\r"; empty: no message
    int estilo = 0;       // comum::vb buttons + icon
    bool somErro = false; // sound 1 before the message
    Campo foco = Campo::Nenhum;
    QString seleciona;                                          // refusal 4: the name of the list item to select first
    qint64 codigo = 0;                                          // the written record's code: the view's CodigoAtual
    bool novo = false;                                          // a new row: the view's NumRegistros rises by one
    comum::Conferencia conferencia = comum::Conferencia::Igual; // Conflito: changed or deleted
    int erroNumero = 0;                                         // Falhou: the engine's number and description
    QString erroDescricao;
    QList<MudancaLista> listas;         // applied in order
    bool refazListaFerramentas = false; // the tool name list is rebuilt from the table
    // The box's answer asks for a full cancel (No to a Yes/No refusal).
    bool cancela(int resposta) const;
    // Back to view mode after the message (Gravado, SemMudanca, Conflito).
    bool fecha() const;
};

// Gravando with BotaoIndice 0, per view. The new or changed row, its checks and, for a lending, the
// tool's holder (and a previous tool's, when an open lending moves to another one): one transaction.
Resultado GravandoFerramenta(comum::BancoDados& banco, const Ferramenta& f);
Resultado GravandoFuncionario(comum::BancoDados& banco, const Funcionario& f);
Resultado GravandoEmprestimo(comum::BancoDados& banco, const Emprestimo& e);

// The "Erro em Rede" box of a failed write.
QString TextoErroRede(int numero, const QString& descricao);

} // namespace almox
