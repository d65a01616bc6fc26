-- Bidding procedures and information technology of a body.

-- Reference: kinds of bidding procedure (1 to 7).
CREATE TABLE ItemLicitatorio (
    CodigoItemLicitatorio INTEGER NOT NULL,
    DescItemLicitatorio   TEXT(50),
    PRIMARY KEY (CodigoItemLicitatorio)
);

-- Reference: operating environments (1 to 5).
CREATE TABLE Ambiente (
    CodigoAmbiente INTEGER NOT NULL,
    DescAmbiente   TEXT(50),
    PRIMARY KEY (CodigoAmbiente)
);

-- Reference: information systems; the code is text ("1" to "13").
CREATE TABLE Sistema (
    CodigoSistema TEXT(2) NOT NULL,
    DescSistema   TEXT(60),
    PRIMARY KEY (CodigoSistema)
);

-- At most one row per kind of bidding procedure.
CREATE TABLE ProcedimentoLicitatorio (
    CodigoMunicipio       TEXT(4) NOT NULL,
    AnoExercicio          TEXT(4) NOT NULL,
    CodigoTipoOrgao       TEXT(2) NOT NULL,
    SequenciaOrgao        TEXT(3) NOT NULL,
    CodigoItemLicitatorio INTEGER NOT NULL,
    Qtde                  INTEGER,
    ValorGlobal           CURRENCY,
    QtdeProcRemetido      INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoItemLicitatorio)
);

-- IT staff of the body: own and outsourced, flags "S"/"N".
CREATE TABLE AreaInformatica (
    CodigoMunicipio    TEXT(4) NOT NULL,
    AnoExercicio       TEXT(4) NOT NULL,
    CodigoTipoOrgao    TEXT(2) NOT NULL,
    SequenciaOrgao     TEXT(3) NOT NULL,
    RecursoEfetivo     TEXT(1),
    RecursoTercerizado TEXT(1),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao)
);

-- One row per operating environment in use.
CREATE TABLE AmbienteUtilizado (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    CodigoTipoOrgao TEXT(2) NOT NULL,
    SequenciaOrgao  TEXT(3) NOT NULL,
    CodigoAmbiente  INTEGER NOT NULL,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoAmbiente)
);

-- One row per information system in use.
CREATE TABLE SistemaUtilizado (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    CodigoTipoOrgao TEXT(2) NOT NULL,
    SequenciaOrgao  TEXT(3) NOT NULL,
    CodigoSistema   TEXT(2) NOT NULL,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoSistema)
);
