-- Annexed bodies: the body's own fiscal year (one row per body).
CREATE TABLE OrgaoExercicioFinanceiro (
    CodigoMunicipio          TEXT(4) NOT NULL,
    AnoExercicio             TEXT(4) NOT NULL,
    CodigoTipoOrgao          TEXT(2) NOT NULL,
    SequenciaOrgao           TEXT(3) NOT NULL,
    DataInicioExercicioFinan DATETIME,
    DataFinalExercicioFinan  DATETIME,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao)
);
